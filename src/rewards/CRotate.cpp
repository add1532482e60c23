#include "rewards/CRotate.h"

void CRotate::Update() {
    float& angle = object().rect.localRotation;
    angle += speed * float(ff::Time::deltaTime);
    // Kept within a turn, so hours of turning lose no precision.
    if (angle >= 360) angle -= 360;
    if (angle <= -360) angle += 360;
}
