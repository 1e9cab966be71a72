#pragma once
// An object whose look follows infravision: told InfraOn when infravision
// turns on and InfraOff when it turns off, while it is registered with
// InfraVisionHelper (components register while active).

class InfraMatChanger {
public:
    virtual ~InfraMatChanger() = default;
    virtual void InfraOn() = 0;
    virtual void InfraOff() = 0;
};
