#pragma once
// Moves the instrument in small steps while a jog request is pending; the driver's status thread
// serves it instead of its other work while it is active. Motorised total stations jog through the
// driver's joystick command, the 3D Disto turns by an angle that grows with the steps made.
#include "platform/framework/CString.h"

class T2;

class CRotator {
public:
    enum Direction { kUp = 0, kDown = 1, kRight = 2, kLeft = 3 };

    explicit CRotator(T2& driver) : driver_(driver) {}
    virtual ~CRotator() = default;

    bool IsActive() const { return startRequest == 1 || stopRequest == 1 || running == 1; }
    // One step of the jog: start, stop or go on. A driver that is not connected gets its error
    // box on the user-interface thread and nothing else happens.
    void Poll();

    // The joystick's direction key of a direction (38 up, 40 down, 39 right, 37 left).
    static int JogKey(int direction);
    // The jog speed after count steps; 0 while stopping.
    static int JogSpeed(unsigned count, int stopping);
    // Decimal degrees: the angle that 2 millimetres subtend at the distance (metres, 2.0 when
    // unset), grown with the steps made.
    static double GetStepAngle(unsigned count, double distance);

    int direction = kLeft;
    unsigned count = 0;
    int startRequest = 0;
    int stopRequest = 0;
    int running = 0;

private:
    bool isDisto() const;
    int step();
    int JogStep();
    int JogStop();
    int StepDisto();
    double ReadDistance();
    // Up to five 100-millisecond sleeps while the driver's reply status is 100 (busy).
    int WaitWhileBusy();

    T2& driver_;
};
