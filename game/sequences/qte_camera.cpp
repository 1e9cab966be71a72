/*
 * Drives a rig of two cameras: position and rotation go to the rig's own transform, while zoom and
 * clipping go to the cameras it refers to. Enable and Disable switch the whole object, and
 * SetPosition, SetRotation and Follow do nothing unless it is active in the scene, so enable the
 * rig before placing it. A camera reference may be empty; the write to that camera is then
 * skipped.
 */
#include "game/sequences/qte_camera.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/core/time_smoother.h"

void QTECamera::Enable() {
    gameObject().SetActive(true);
}

void QTECamera::Disable() {
    gameObject().SetActive(false);
}

bool QTECamera::IsActiveInScene() const {
    return gameObject().activeInHierarchy();
}

void QTECamera::SetPosition(engine::Vector3 point) {
    if (IsActiveInScene()) transform().SetPosition(point);
}

void QTECamera::SetRotation(engine::Quaternion rotation) {
    if (IsActiveInScene()) transform().SetRotation(rotation);
}

engine::Vector3 QTECamera::GetPosition() const {
    return transform().position();
}

void QTECamera::SetFov(float fov) {
    if (engine::Camera* envi = qteEnviCam.Get()) envi->fieldOfView = fov;
    if (engine::Camera* main = qteMainCam.Get()) main->fieldOfView = fov;
}

void QTECamera::SetNearClip(float nearClip) {
    if (engine::Camera* main = qteMainCam.Get()) main->nearClipPlane = nearClip;
}

void QTECamera::Follow(engine::Quaternion lookRotation) {
    if (!IsActiveInScene()) return;
    // The share applies to the angle still left, so the turn slows as it nears the target. With a
    // smoothed frame time of 0.02 s and a rotationSpeed of 5, t is 0.1 and a tenth of the gap
    // closes in that frame.
    const float t = Vexmo::TimeSmoother::Instance()->SmoothDeltaTime() * rotationSpeed;
    transform().SetRotation(engine::Quaternion::Slerp(transform().rotation(), lookRotation, t));
}

void QTECamera::SetQteFpsFov(float fov) {
    if (engine::Camera* envi = qteEnviCam.Get()) envi->fieldOfView = fov;
}

void QTECamera::SetQteGunFov(float fov) {
    if (engine::Camera* main = qteMainCam.Get()) main->fieldOfView = fov;
}

void QTECamera::SetQteFpsRot(engine::Quaternion rotation) {
    if (engine::Camera* envi = qteEnviCam.Get()) envi->transform().SetRotation(rotation);
}

void QTECamera::SetQteGunRot(engine::Quaternion rotation) {
    if (engine::Camera* main = qteMainCam.Get()) main->transform().SetRotation(rotation);
}

void QTECamera::SetQteFpsPosition(engine::Vector3 point) {
    if (engine::Camera* envi = qteEnviCam.Get()) envi->transform().SetPosition(point);
}

void QTECamera::SetQteGunPosition(engine::Vector3 point) {
    if (engine::Camera* main = qteMainCam.Get()) main->transform().SetPosition(point);
}
