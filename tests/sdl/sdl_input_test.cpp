// SDL events into the engine's input model: pointer px on high-DPI windows, finger ids, the
// mouse copies of touches, the back key, and the window's own actions.
#if defined(WR_HAVE_SDL)

#include <SDL.h>

#include "platform/input.h"
#include "platform/sdl/event_translator.h"
#include "support/engine_fixture.h"

namespace wr {
namespace {

class SdlInputTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Input::Reset();
    // A high-DPI window: 540 x 960 points, 1080 x 1920 px.
    m_Events.SetSizes(540, 960, 1080, 1920);
  }
  void TearDown() override {
    Input::Reset();
    EngineFixture::TearDown();
  }
  WindowAction Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.which = which;
      e.button.button = button;
    }
    return m_Events.Handle(e);
  }
  void Finger(Uint32 type, SDL_FingerID id, float nx, float ny) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    m_Events.Handle(e);
  }
  WindowAction Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return m_Events.Handle(e);
  }
  EventTranslator m_Events;
};

TEST(SdlInputMapping, WindowPointsAndTouchesToScreenPx) {
  struct Case {
    float x, y;
    int ww, wh, dw, dh;
    Vector2 screen;
  } cases[] = {
      {0, 0, 540, 960, 540, 960, {0, 960}},          // top-left corner is the top of the screen
      {540, 960, 540, 960, 540, 960, {540, 0}},
      {270, 240, 540, 960, 1080, 1920, {540, 1440}},  // high DPI: twice the px
      {10, 10, 0, 0, 100, 100, {10, 90}},             // a zero window size does not divide by zero
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WindowToScreen(c.x, c.y, c.ww, c.wh, c.dw, c.dh), c.screen);
  }
  EXPECT_EQ(TouchToScreen(0.25f, 0.25f, 1080, 1920), (Vector2{270, 1440}));
  EXPECT_EQ(TouchToScreen(-1, 2, 1080, 1920), (Vector2{0, 0}));  // clamped to the window
}

TEST_F(SdlInputTest, LeftMouseButtonIsThePrimaryPointer) {
  Mouse(SDL_MOUSEBUTTONDOWN, 270, 240);
  RunFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition().XY(), (Vector2{540, 1440}));
  Mouse(SDL_MOUSEMOTION, 100, 100);
  Mouse(SDL_MOUSEBUTTONUP, 100, 100);
  RunFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition().XY(), (Vector2{200, 1720}));
}

TEST_F(SdlInputTest, OtherButtonsAndMouseCopiesOfTouchesAreIgnored) {
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT);
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
  Mouse(SDL_MOUSEMOTION, 10, 10, SDL_TOUCH_MOUSEID);
  EXPECT_FALSE(Input::HasPendingEvents());
}

TEST_F(SdlInputTest, FingersGetSmallIdsThatAreReused) {
  Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f);
  Finger(SDL_FINGERDOWN, 777, 0.25f, 0.75f);
  RunFrames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{540, 960}));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).position, (Vector2{270, 480}));

  Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.25f);
  Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f);
  RunFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  RunFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  RunFrames(1);

  Finger(SDL_FINGERDOWN, 4242, 0.1f, 0.1f);  // the freed id 0 is taken again
  Finger(SDL_FINGERMOTION, 5555, 0.1f, 0.1f);  // never went down here: ignored
  RunFrames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  bool found = false;
  for (const Touch& t : Input::touches()) found = found || (t.fingerId == 0 && t.phase == TouchPhase::Began);
  EXPECT_TRUE(found);
}

TEST_F(SdlInputTest, CancelledTouchesEnd) {
  Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  RunFrames(1);
  m_Events.CancelTouches();
  RunFrames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(SdlInputTest, ALandscapeWindowSendsFramePxAndDropsPressesOnTheBars) {
  // 1920 x 1080: the 9:16 frame is 608 x 1080 at x 656, bars left and right.
  m_Events.SetSizes(1920, 1080, 1920, 1080, Screen::FitFrame(1920, 1080));
  Mouse(SDL_MOUSEBUTTONDOWN, 960, 540);
  RunFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition().XY(), (Vector2{304, 540}));
  Mouse(SDL_MOUSEBUTTONUP, 960, 540);
  RunFrames(1);
  RunFrames(1);

  // A press on a bar, dragged into the frame and released there, reaches nothing.
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 540);
  Mouse(SDL_MOUSEBUTTONUP, 960, 540);
  EXPECT_FALSE(Input::HasPendingEvents());
  Finger(SDL_FINGERDOWN, 5, 0.02f, 0.5f);
  Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f);
  Finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
  EXPECT_FALSE(Input::HasPendingEvents());

  // A finger in the frame is seen in frame px.
  Finger(SDL_FINGERDOWN, 6, 0.5f, 0.25f);
  RunFrames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{304, 810}));
}

// The desktop's pointer entering the window (another window closing over it) is a motion event;
// under a play script it must not move the scripted press before its release.
TEST_F(SdlInputTest, AScriptedPointerIsNotMovedByTheWindowsOwn) {
  m_Events.SetPointerScripted(true);
  Input::InjectMouse({100, 200}, true);
  Mouse(SDL_MOUSEMOTION, 270, 480);
  RunFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition().XY(), (Vector2{100, 200}));

  // Neither the window's mouse nor its fingers reach the input model; keys and window events do.
  Mouse(SDL_MOUSEBUTTONUP, 10, 10);
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
  Finger(SDL_FINGERMOTION, 3, 0.4f, 0.5f);
  Finger(SDL_FINGERUP, 3, 0.4f, 0.5f);
  EXPECT_FALSE(Input::HasPendingEvents());
  EXPECT_EQ(Key(SDL_KEYDOWN, SDLK_F12), WindowAction::Screenshot);
  EXPECT_TRUE(Input::HasPendingEvents());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(m_Events.Handle(quit), WindowAction::Quit);

  // Without a script the window's pointer is the player's.
  m_Events.SetPointerScripted(false);
  RunFrames(1);
  Mouse(SDL_MOUSEMOTION, 270, 480);
  RunFrames(1);
  EXPECT_EQ(Input::mousePosition().XY(), (Vector2{540, 960}));
}

TEST_F(SdlInputTest, KeysAndWindowActions) {
  EXPECT_EQ(Key(SDL_KEYDOWN, SDLK_ESCAPE), WindowAction::None);
  RunFrames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Key(SDL_KEYUP, SDLK_ESCAPE);
  Key(SDL_KEYDOWN, SDLK_AC_BACK);  // the Android back button is the back key too
  RunFrames(1);
  RunFrames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_EQ(Key(SDL_KEYDOWN, SDLK_a), WindowAction::None);
  EXPECT_EQ(Key(SDL_KEYDOWN, SDLK_F12), WindowAction::Screenshot);
  EXPECT_EQ(Key(SDL_KEYDOWN, SDLK_F12, 1), WindowAction::None);  // key repeat
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(m_Events.Handle(quit), WindowAction::Quit);
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  EXPECT_EQ(m_Events.Handle(resize), WindowAction::Resized);
}

}  // namespace
}  // namespace wr

#endif
