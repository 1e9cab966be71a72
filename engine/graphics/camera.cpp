/*
 * Turns a camera's settings into a pixel area, matrices and point conversions, and runs its image
 * effects when it is asked to render. Conversions meet in viewport space, where x and y run from 0
 * to 1 across the view area and z is the depth in view space. Matrices and pixel area are worked
 * out anew on each call, so a changed field or transform counts at once. Rendering clears an
 * image, passes it through the active effects in component order and copies the result to the
 * target texture. The rendering flag turns away a render requested from inside a running one.
 */
#include "engine/graphics/camera.h"

#include <limits>

#include "engine/app/screen.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/cubemap.h"
#include "engine/graphics/render_pass.h"
#include "engine/graphics/render_texture.h"
#include "engine/render/shader.h"

namespace engine {
namespace {

// A point exactly in the camera's plane has w = 0; dividing by the smallest
// normal float keeps the result finite-or-infinite instead of NaN.
float SafeW(float w) noexcept {
    if (w == 0.0f) return std::numeric_limits<float>::min();
    return w;
}

}  // namespace

Camera::Camera() {
    RenderPass::EnsureInstalled();
}

// The render counters and the rendering flag are left out, so a copy does not inherit a render in
// progress. A new setting has to be added to this list by hand, or copies lose it.
Camera::Camera(const Camera& other)
    : Component(other),
      fieldOfView(other.fieldOfView),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      orthographic(other.orthographic),
      orthographicSize(other.orthographicSize),
      rect(other.rect),
      depth(other.depth),
      cullingMask(other.cullingMask),
      clearFlags(other.clearFlags),
      backgroundColor(other.backgroundColor),
      targetTexture(other.targetTexture),
      fixedAspect(other.fixedAspect),
      customProjection(other.customProjection),
      replacement(other.replacement),
      replacementTagName(other.replacementTagName) {
    RenderPass::EnsureInstalled();
}

// ---- the view area ----

Rect Camera::pixelRect() const noexcept {
    const float width =
        targetTexture ? static_cast<float>(targetTexture->width()) : static_cast<float>(Screen::width());
    const float height =
        targetTexture ? static_cast<float>(targetTexture->height()) : static_cast<float>(Screen::height());
    // The edges are clamped, not the size, so an area hanging over the side is cut: edges at -0.25
    // and 0.75 on a width of 800 give pixels 0 to 600.
    const float xMin = Mathf::Clamp01(rect.xMin());
    const float xMax = Mathf::Clamp01(rect.xMax());
    const float yMin = Mathf::Clamp01(rect.yMin());
    const float yMax = Mathf::Clamp01(rect.yMax());
    // Where the upper edge lies below the lower one, Max makes the area empty instead of negative.
    return Rect::MinMaxRect(xMin * width, yMin * height, Mathf::Max(xMin, xMax) * width,
                            Mathf::Max(yMin, yMax) * height);
}

void Camera::SetPixelRect(Rect pixels) noexcept {
    const float width =
        targetTexture ? static_cast<float>(targetTexture->width()) : static_cast<float>(Screen::width());
    const float height =
        targetTexture ? static_cast<float>(targetTexture->height()) : static_cast<float>(Screen::height());
    // Without a size there is nothing to divide by, so the old rect stays.
    if (width <= 0.0f || height <= 0.0f) return;
    // Stored unclamped; pixelRect() clamps on reading, so an area reaching outside the target
    // reads back smaller than it was set.
    rect = {pixels.x / width, pixels.y / height, pixels.width / width, pixels.height / height};
}

int Camera::pixelWidth() const noexcept {
    return Mathf::RoundToInt(pixelRect().width);
}

int Camera::pixelHeight() const noexcept {
    return Mathf::RoundToInt(pixelRect().height);
}

float Camera::aspect() const noexcept {
    if (fixedAspect) return *fixedAspect;
    const Rect pixels = pixelRect();
    // An empty view area counts as square, which keeps a division by zero out of the projection.
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

bool Camera::SeesLayer(int layer) const noexcept {
    if (layer < 0 || layer > 31) return false;
    // Shifted as unsigned so that layer 31, the sign bit, works like the others. A mask of 5 sees
    // layers 0 and 2 but not 1.
    return ((static_cast<unsigned>(cullingMask) >> static_cast<unsigned>(layer)) & 1u) != 0;
}

// ---- matrices ----

Matrix4x4 Camera::projectionMatrix() const noexcept {
    if (customProjection) return *customProjection;
    if (orthographic) {
        // orthographicSize is half the view height: size 5 at aspect 1.6 shows 16 by 10 units.
        const float halfWidth = orthographicSize * aspect();
        return Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane,
                                farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const noexcept {
    return cameraToWorldMatrix().inverse();
}

Matrix4x4 Camera::cameraToWorldMatrix() const noexcept {
    // The scale is fixed at one, so scaling the camera's object does not distort the view or its
    // depths.
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one());
}

// ---- conversions ----

Vector3 Camera::WorldToViewportPoint(Vector3 world) const noexcept {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix() * Vector4{view.x, view.y, view.z, 1.0f};
    const float w = SafeW(clip.w);
    // Maps clip -1, 0 and 1 to 0, 0.5 and 1. The z handed back is the view depth, not the clip
    // depth, because ViewportToWorldPoint expects it in that form.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

// Gives the two ends of the line behind a viewport point, in view space, so callers still have to
// move them into the world. Only x and y of the viewport point are used.
void Camera::ViewLine(Vector3 viewport, Vector3& nearPoint, Vector3& farPoint) const noexcept {
    // Clip points of one x and y lie on one view line whatever their depth:
    // through the eye in perspective, parallel to the view in orthographic.
    const Matrix4x4 clipToView = projectionMatrix().inverse();
    const float x = viewport.x * 2.0f - 1.0f;
    const float y = viewport.y * 2.0f - 1.0f;
    nearPoint = clipToView.MultiplyPoint({x, y, -1.0f});
    farPoint = clipToView.MultiplyPoint({x, y, 1.0f});
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const noexcept {
    Vector3 nearPoint;
    Vector3 farPoint;
    ViewLine(viewport, nearPoint, farPoint);
    const float span = farPoint.z - nearPoint.z;
    // Finds the place on the line by depth: with ends at z 1 and 101, a depth of 26 gives t =
    // 0.25. The interpolation is unclamped, so depths beyond either end carry on along the same
    // line. If both ends share a depth, the near one is used.
    const float t = span != 0.0f ? (viewport.z - nearPoint.z) / span : 0.0f;
    return cameraToWorldMatrix().MultiplyPoint3x4(Vector3::LerpUnclamped(nearPoint, farPoint, t));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const noexcept {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const noexcept {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const noexcept {
    const Rect pixels = pixelRect();
    // An empty view area has no inside to measure against, so the coordinate becomes 0 rather than
    // infinite or NaN.
    const float x = pixels.width != 0.0f ? (screen.x - pixels.x) / pixels.width : 0.0f;
    const float y = pixels.height != 0.0f ? (screen.y - pixels.y) / pixels.height : 0.0f;
    return {x, y, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const noexcept {
    const Rect pixels = pixelRect();
    // Undoes ScreenToViewportPoint: with an area starting at pixel 100 and 400 wide, x = 0.5 lands
    // on 300.
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const noexcept {
    Vector3 nearPoint;
    Vector3 farPoint;
    ViewLine(viewport, nearPoint, farPoint);
    const Matrix4x4 toWorld = cameraToWorldMatrix();
    // The ray starts at the near end of the line, not at the camera's position. The direction goes
    // through MultiplyVector so that the camera's translation is not added to it.
    return {toWorld.MultiplyPoint3x4(nearPoint), toWorld.MultiplyVector(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const noexcept {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

// ---- replacement rendering ----

void Camera::SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag) {
    replacement = std::move(shader);
    replacementTagName = std::move(tag);
}

void Camera::ResetReplacementShader() noexcept {
    replacement.reset();
    replacementTagName.clear();
}

// ---- rendering ----

void Camera::Render() {
    // The flag is up while effects run, so an effect that calls Render() on its own camera ends
    // here instead of recursing without end.
    if (rendering) {
        LogWarning("Camera \"" + name() + "\" was asked to render from inside its own render; ignored");
        return;
    }
    ++requestedRenders;
    RenderImage();
}

bool Camera::RenderToCubemap(Cubemap& cubemap, int faceMask) {
    if (rendering) {
        LogWarning("Camera \"" + name() + "\" was asked to render from inside its own render; ignored");
        return false;
    }
    ++requestedRenders;
    // Counted here because this path does not go through RenderImage(), which does its own
    // counting.
    ++renders;
    cubemap.RecordRender(faceMask);
    return true;
}

void Camera::ClearImage(RenderTexture& image) const {
    // Nothing is drawn over the clear, so a skybox reads as the background colour too.
    if (clearFlags == CameraClearFlags::Skybox || clearFlags == CameraClearFlags::SolidColor) {
        image.Fill(backgroundColor);
    }
}

std::vector<Ref<Component>> Camera::ImageEffectCandidates() const {
    std::vector<Ref<Component>> candidates;
    for (Component* component : gameObject().Components()) {
        if (component == this || !component->Overrides(OptionalCallback::PostProcessImage)) continue;
        if (!component->isActiveAndEnabled()) continue;
        // Kept as a Ref rather than a raw pointer, since an effect may destroy another component
        // before its turn comes.
        candidates.emplace_back(component);
    }
    return candidates;
}

// Each effect reads the current image and writes to a fresh one, which becomes the input of the
// next. At most two temporaries are held at a time, and the caller must release the one returned.
std::shared_ptr<RenderTexture> Camera::RunImageEffects(const std::vector<Ref<Component>>& effects) {
    const int width = pixelWidth();
    const int height = pixelHeight();
    std::shared_ptr<RenderTexture> current = RenderTexture::GetTemporary(width, height, 24);
    current->name = "CameraImage " + name();
    ClearImage(*current);
    for (const Ref<Component>& handle : effects) {
        Component* effect = handle.Get();
        // Checked again because an earlier effect in the chain may have destroyed or disabled this
        // one since the list was made.
        if (effect == nullptr || !effect->isActiveAndEnabled()) continue;
        std::shared_ptr<RenderTexture> destination = RenderTexture::GetTemporary(width, height, 24);
        const auto before = destination->ContentVersion();
        Engine::Guard(*effect, "PostProcessImage", [&] { effect->PostProcessImage(*current, *destination); });
        // Only a component that wrote its destination is an image effect; the
        // rest (the base does nothing) leave the chain as it was.
        if (destination->ContentVersion() != before) {
            RenderTexture::ReleaseTemporary(current);
            current = destination;
        } else {
            RenderTexture::ReleaseTemporary(destination);
        }
    }
    return current;
}

void Camera::RenderImage() {
    // An effect that misuses the temporaries throws through here; the flag
    // must still drop so that the camera renders again.
    struct RenderingScope {
        bool& flag;
        explicit RenderingScope(bool& f) : flag(f) { flag = true; }
        ~RenderingScope() { flag = false; }
        RenderingScope(const RenderingScope&) = delete;
        RenderingScope& operator=(const RenderingScope&) = delete;
    } scope(rendering);
    ++renders;
    RenderTexture* target = targetTexture.get();
    const std::vector<Ref<Component>> effects = ImageEffectCandidates();
    // Without effects the clear goes straight to the target and no temporary is taken.
    if (effects.empty()) {
        if (target != nullptr) ClearImage(*target);
    } else {
        // The effects run even when there is no target texture; their final image is then simply
        // released.
        std::shared_ptr<RenderTexture> image = RunImageEffects(effects);
        if (target != nullptr) target->CopyFrom(*image);
        RenderTexture::ReleaseTemporary(image);
    }
}

// ---- lookups ----

Camera* Camera::main() {
    Camera* found = nullptr;
    CurrentWorld().ComponentsOf<Camera>().ForEach([&](Component& component) {
        // The null test keeps the first match, as ForEach goes on to visit the remaining cameras.
        if (found == nullptr && component.enabled() && World::IsFindable(component.gameObject()) &&
            component.CompareTag("MainCamera"))
            found = static_cast<Camera*>(&component);
    });
    return found;
}

// Filters like main() but without the tag, so the main camera is in the list too. The plain
// pointers do not keep the cameras alive.
std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    CurrentWorld().ComponentsOf<Camera>().ForEach([&](Component& component) {
        if (component.enabled() && World::IsFindable(component.gameObject()))
            cameras.push_back(static_cast<Camera*>(&component));
    });
    return cameras;
}

}  // namespace engine
