#pragma once
// A camera: the view the game projects points through and renders from.
// Nothing is drawn; every projection is real and every render is recorded.
//
// Spaces. World space is left-handed, y up. Camera space is the camera's own
// (x right, y up, z forward: the camera looks along its +z, with no flip);
// worldToCameraMatrix takes world points there, ignoring the camera's scale.
// Clip space after the divide runs -1..1 on every axis, near plane at z = -1,
// far plane at z = +1 (Matrix4x4::Perspective and Ortho). Viewport points run
// 0..1 from the bottom-left corner of the camera's rect; screen points are
// pixels from the bottom-left corner of the target (the screen, or the target
// texture). In every point given to or taken from the conversions, z is the
// distance from the camera along its view (camera-space z), in world units.
//
// Rendering (see README.md): while enabled on an active object a camera
// renders in the Render phase of every frame, in depth order; Render() renders
// once on request, enabled or not. A render clears the target to the
// background colour, runs the image post-process of the camera's object and
// writes the result to the target texture, if any.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector3.h"

namespace engine {

class Cubemap;
class RenderTexture;
class Shader;

// Numbered as the engine stores them in scene data.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera final : public Component {
public:
    Camera();
    Camera(const Camera& other);  // settings only; render counts start at 0

public:  // the view area
    // `rect` clamped to 0..1 and scaled to the target's pixels.
    [[nodiscard]] Rect pixelRect() const noexcept;
    void SetPixelRect(Rect pixels) noexcept;
    [[nodiscard]] int pixelWidth() const noexcept;
    [[nodiscard]] int pixelHeight() const noexcept;
    // Width over height of the pixel rect (1 for an empty rect) until set.
    [[nodiscard]] float aspect() const noexcept;
    void SetAspect(float value) noexcept { fixedAspect = value; }
    void ResetAspect() noexcept { fixedAspect.reset(); }
    // Sees objects on `layer` (0..31).
    [[nodiscard]] bool SeesLayer(int layer) const noexcept;

public:  // matrices
    // From the settings below, until a matrix is set.
    [[nodiscard]] Matrix4x4 projectionMatrix() const noexcept;
    void SetProjectionMatrix(const Matrix4x4& value) noexcept { customProjection = value; }
    void ResetProjectionMatrix() noexcept { customProjection.reset(); }
    [[nodiscard]] Matrix4x4 worldToCameraMatrix() const noexcept;
    [[nodiscard]] Matrix4x4 cameraToWorldMatrix() const noexcept;

public:  // conversions; z is the distance along the view in every point
    [[nodiscard]] Vector3 WorldToViewportPoint(Vector3 world) const noexcept;
    [[nodiscard]] Vector3 ViewportToWorldPoint(Vector3 viewport) const noexcept;
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const noexcept;
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const noexcept;
    [[nodiscard]] Vector3 ScreenToViewportPoint(Vector3 screen) const noexcept;
    [[nodiscard]] Vector3 ViewportToScreenPoint(Vector3 viewport) const noexcept;
    // From the near plane through the point, in world space; z is ignored.
    [[nodiscard]] Ray ViewportPointToRay(Vector3 viewport) const noexcept;
    [[nodiscard]] Ray ScreenPointToRay(Vector3 screen) const noexcept;

public:  // replacement rendering, recorded
    // Renderers whose shader has `tag` are drawn with the matching pass of
    // `shader`; an empty tag replaces every shader.
    void SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag);
    void ResetReplacementShader() noexcept;
    [[nodiscard]] const std::shared_ptr<Shader>& replacementShader() const noexcept { return replacement; }
    [[nodiscard]] const std::string& replacementTag() const noexcept { return replacementTagName; }

public:  // rendering on request
    // One render now, into the target texture or the screen. A Render() from
    // inside this camera's own render (an effect) is refused with a warning.
    void Render();
    // Renders the faces of `faceMask` into the cubemap; true when it did.
    bool RenderToCubemap(Cubemap& cubemap, int faceMask = 63);
    // Every render: the frame's own and those on request.
    [[nodiscard]] int RenderCount() const noexcept { return renders; }
    [[nodiscard]] int RequestedRenderCount() const noexcept { return requestedRenders; }

public:  // lookups among the loaded scene objects, in creation order
    // The first enabled camera on an active object tagged "MainCamera".
    [[nodiscard]] static Camera* main();
    // Every enabled camera on an active object.
    [[nodiscard]] static std::vector<Camera*> allCameras();
    [[nodiscard]] static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

public:  // settings, recorded
    // The projections above read them.
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;  // world units along the view
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height, world units
    Rect rect{0, 0, 1, 1};       // the viewport area, as fractions of the target
    float depth = 0;             // render order: lowest first
    int cullingMask = -1;        // layer bits; -1 sees every layer
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 0.0f};
    std::shared_ptr<RenderTexture> targetTexture;  // none: the screen

private:
    friend class RenderPass;
    // One render: clear, image post-process, write to the target.
    void RenderImage();
    void ClearImage(RenderTexture& image) const;
    [[nodiscard]] std::vector<Ref<Component>> ImageEffectCandidates() const;
    [[nodiscard]] std::shared_ptr<RenderTexture> RunImageEffects(const std::vector<Ref<Component>>& effects);
    // Near-plane and far-plane points, in camera space, under a viewport point.
    void ViewLine(Vector3 viewport, Vector3& nearPoint, Vector3& farPoint) const noexcept;

    std::optional<float> fixedAspect;
    std::optional<Matrix4x4> customProjection;
    std::shared_ptr<Shader> replacement;
    std::string replacementTagName;
    int renders = 0;
    int requestedRenders = 0;
    bool rendering = false;  // inside RenderImage: guards against an effect re-rendering this camera
};

}  // namespace engine
