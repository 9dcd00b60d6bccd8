// The timed goal sender: keeps the joint vector last commanded in force by
// resending it every 10 ms as the all-joint goal frame, each time followed by
// one sensor request to each of the five fingertips.
//
// It lives in the GUI thread and is driven only through onStart and onStop.
// It never looks at the emergency-stop flag: once started it goes on sending
// until onStop.
#ifndef CONSULT_POSITION_H
#define CONSULT_POSITION_H

#include <QObject>
#include <QVector>
#include <QtGlobal>

#include "hcanbus.h"

class QTimer;

class consult_position : public QObject
{
    Q_OBJECT

public:
    explicit consult_position(QObject* parent = nullptr);
    ~consult_position() override;

    // Builds the all-joint goal frame of `position` with `id` and the low byte
    // of `frame_type` and transmits it. Sends nothing when the middle-pair
    // rule holds or the vector has not twelve values. Records nothing.
    void send_goal_position_frame(QVector<int> position, DWORD id, DWORD frame_type);
    // One fingertip request (length code 8, zero payload) framed by 1 ms sleeps.
    void send_request_frame(DWORD id, quint8 frame_type);

signals:
    void started();
    void stopped();

public slots:
    // Takes the vector, the goal-frame ID and the frame type, replacing the
    // stored ones; starts the 10 ms timer if it is not running. A running
    // timer keeps its phase and sends the new values from its next tick.
    void onStart(QVector<int> goalPosition, DWORD all_motor_control_id, DWORD canfd_mode);
    // Stops the timer if it runs; the stored values stay.
    void onStop();
    // One tick: the goal frame (when there is a vector), then the five
    // fingertip requests, thumb to little.
    void sendFingerCommand();

private:
    QTimer* timer = nullptr;
    QVector<int> goalPosition;
    DWORD all_motor_control_id = 0;
    DWORD canfd_mode = 0;

public:
    // Fingertip request IDs, thumb to little. They keep device ID 1.
    DWORD finger_request_id_1;
    DWORD finger_request_id_2;
    DWORD finger_request_id_3;
    DWORD finger_request_id_4;
    DWORD finger_request_id_5;
};

#endif
