#pragma once
// The menu scene's key rebind window: a row for each game action and axis
// with its binding and the button that rebinds it, the reset, the device
// search and the close buttons, and the overlay and markers of a running
// detection. Built hidden; the main bar's rebind button shows it.

namespace engine {
class Transform;
}
class InputRebindWindow;

namespace content {

// `panels` is the parent of the menu's panels; the window lies in front of them.
InputRebindWindow& BuildInputRebindWindow(engine::Transform& panels);

}  // namespace content
