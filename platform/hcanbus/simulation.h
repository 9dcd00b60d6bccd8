// The one adapter of this library with the simulated hand plugged into it.
#ifndef HCANBUS_SIMULATION_H
#define HCANBUS_SIMULATION_H

#include "adapter.h"
#include "sim_hand.h"

namespace hcanbus {

struct Simulation {
    Adapter adapter;
    SimHand hand{adapter};

    Simulation() { adapter.set_peer(&hand); }
};

// Created on first use and kept to the end of the process, so a call made
// while the program is shutting down still finds it.
Simulation& simulation();

} // namespace hcanbus

#endif
