// BoardSpeed: the board's turning speed read from its angle frame by frame, for where it will
// stand when a knife thrown now lands (the autoplayer, the web page's throw check). The step
// between two readings is taken the short way round, so crossing 0/360 is no jump.
#pragma once

namespace app {

class BoardSpeed {
public:
    // Takes this frame's angle (degrees) after `dt` seconds; answers degrees per second.
    float sample(float angle, float dt) {
        if (known_ && dt > 0) {
            float step = angle - last_;
            if (step > 180) step -= 360;
            if (step < -180) step += 360;
            speed_ = step / dt;
        }
        last_ = angle;
        known_ = true;
        return speed_;
    }
    void forget() { known_ = false; }
    bool known() const { return known_; }
    float speed() const { return speed_; }

private:
    float last_ = 0;
    float speed_ = 0;
    bool known_ = false;
};

}  // namespace app
