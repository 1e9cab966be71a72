#pragma once
// A component that also derives from RootMotionHandler takes the animator's root motion away
// from the engine: while it is enabled the animator leaves the transform where it is and the
// component moves the object itself, usually from its OnRootMotion with the animator's
// deltaPosition. Every enabled component of the animator's object hears OnRootMotion either way;
// C++ cannot tell an empty override from none, so the handler says so by its type.

namespace engine {

class RootMotionHandler {
public:
    virtual ~RootMotionHandler() = default;

protected:
    RootMotionHandler() = default;
    RootMotionHandler(const RootMotionHandler&) = default;
    RootMotionHandler& operator=(const RootMotionHandler&) = default;
};

}  // namespace engine
