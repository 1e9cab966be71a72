#pragma once
// Two pieces of the QTE rig ("QTE") beside its parts: the colour grading of
// the rig's main camera and the straight tap bar of its interface.

namespace engine {
class Transform;
}
class QTEBar;
class QTECamera;

namespace content {

// The main camera's grading effect and its manager, which takes the scene's
// normal look when the rig first comes on.
void BuildRigGrading(QTECamera& rig);

// The tap bar under the QTE interface, hidden and idle until a challenge starts it.
QTEBar& BuildTapBar(engine::Transform& gui);

}  // namespace content
