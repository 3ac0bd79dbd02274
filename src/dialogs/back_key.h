#pragma once
// The back key (Escape on the desktop, the back button on a phone) closes the topmost open dialog
// or panel, as its own close or "no" button would. Only when nothing is open does it reach the
// publisher's exit flow.

namespace wr {

// Implemented by components that can close something on the back key.
class IBackKey {
 public:
  virtual ~IBackKey() = default;
  // True when something is open that the back key would close now.
  virtual bool IsBackKeyOpen() const = 0;
  // Closes it, as the player's own button would.
  virtual void OnBackKey() = 0;
  // Higher is nearer the player: dialogs over menus over world close-ups.
  virtual int BackKeyOrder() const = 0;
};

class BackKey {
 public:
  // On the frame the back key goes down, closes the topmost open IBackKey of the active,
  // enabled components and tells whether it did. Callers in the same frame share one answer,
  // so one press closes one thing.
  static bool CloseTopmost();
  // The order of something drawn on a canvas: above every world close-up.
  static int CanvasOrder(int canvasSortingOrder) { return kCanvasBase + canvasSortingOrder; }

 private:
  static constexpr int kCanvasBase = 100000;
};

}  // namespace wr
