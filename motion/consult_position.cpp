#include "motion/consult_position.h"

#include <QThread>
#include <QTimer>

#include "link/can_frame.h"
#include "link/can_ids.h"
#include "link/joint_coupling.h"

consult_position::consult_position(QObject* parent)
    : QObject(parent),
      finger_request_id_1(default_finger_request_id(1)),
      finger_request_id_2(default_finger_request_id(2)),
      finger_request_id_3(default_finger_request_id(3)),
      finger_request_id_4(default_finger_request_id(4)),
      finger_request_id_5(default_finger_request_id(5))
{
    timer = new QTimer(this);
    timer->setInterval(10);
    connect(timer, &QTimer::timeout, this, &consult_position::sendFingerCommand);
}

consult_position::~consult_position() = default;

void consult_position::onStart(QVector<int> goalPosition, DWORD all_motor_control_id, DWORD canfd_mode)
{
    this->goalPosition = goalPosition;
    this->all_motor_control_id = all_motor_control_id;
    this->canfd_mode = canfd_mode;
    if (!timer->isActive()) {
        timer->start();
        emit started();
    }
}

void consult_position::onStop()
{
    if (timer->isActive()) {
        timer->stop();
        emit stopped();
    }
}

void consult_position::sendFingerCommand()
{
    if (!goalPosition.isEmpty())
        send_goal_position_frame(goalPosition, all_motor_control_id, canfd_mode);

    const quint8 frame_type = static_cast<quint8>(canfd_mode & 0xFFu);
    send_request_frame(finger_request_id_1, frame_type);
    send_request_frame(finger_request_id_2, frame_type);
    send_request_frame(finger_request_id_3, frame_type);
    send_request_frame(finger_request_id_4, frame_type);
    send_request_frame(finger_request_id_5, frame_type);
}

void consult_position::send_goal_position_frame(QVector<int> position, DWORD id, DWORD frame_type)
{
    CanFD_Msg frame;
    if (build_goal_frame(position, id, frame_type, &frame))
        transmit_frame(frame);
}

void consult_position::send_request_frame(DWORD id, quint8 frame_type)
{
    QThread::msleep(1);
    transmit_frame(make_canfd_frame(id, frame_type, dlc_8_bytes));
    QThread::msleep(1);
}
