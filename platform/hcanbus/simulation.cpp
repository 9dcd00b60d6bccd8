/*
 * Builds one Simulation under thread-safe static initialisation; its destructor never runs.
 */
#include "simulation.h"

namespace hcanbus {

Simulation& simulation()
{
    static Simulation* instance = new Simulation;
    return *instance;
}

} // namespace hcanbus
