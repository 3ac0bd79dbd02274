#pragma once
// Play scripts drive the game as a player would, one command a line:
//   tap OBJECT-PATH                 a real press and release at the object's screen position
//   hold OBJECT-PATH SECONDS        press, keep it down, release
//   drag X1 Y1 X2 Y2 SECONDS        press at a world point, move to another, release
//   wait SECONDS
//   load SCENE                      replace the scenes by another, as the game would; as the
//                                   first command (and without --scene), the run starts there
//   wait-until active PATH [TIMEOUT]   (default timeout 10 s)
//   expect active|inactive PATH
//   expect scene NAME
//   expect turned|upright PATH      the object's world angle about z is (is not) off zero
//   expect drawn-over PATH OTHER    both pictures are drawn now, PATH's in front of OTHER's
//   expect pref KEY VALUE
//   screenshot NAME                 (skipped with a note when the backend cannot)
//   pref KEY VALUE                  store a saved value (an int, or a float with a point) and save;
//                                   lines before the first "load" apply before the game starts, so a
//                                   script can begin from any saved progress
//   # comment
// The game adds verbs of its own (AddVerb) and further "expect" forms (AddExpectation), for what
// the engine layer cannot see (the held items, a puzzle solved by the stage solver's witnesses).
// A failed expectation stops the run with "SCRIPT:LINE: expected ... but saw ...". Every command
// is bounded in time, so a run always ends on its own.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace wr {

struct PlayCommand {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;
  std::string text;  // the whole line, for messages
};

class PlayScript {
 public:
  // Parses a script; false with "SCRIPT:LINE: message" in error on a malformed line.
  bool Parse(const std::string& text, const std::string& name, std::string& error);
  bool Load(const std::string& file, std::string& error);
  // When the first command is "load SCENE": removes it and returns the scene, so the run can start
  // there directly; empty otherwise.
  std::string TakeStartScene();
  // Runs the "pref" lines that come before everything else (the store must be open).
  void ApplyLeadingPrefs();

  // Runs every command on the engine. 0 when all passed, 1 on a failure (see Failure()).
  int Run(Engine& engine, const std::string& screenshotsDir = "");
  const std::string& Failure() const { return m_Failure; }
  const std::vector<std::string>& Notes() const { return m_Notes; }
  const std::vector<PlayCommand>& Commands() const { return m_Commands; }

  // The longest a script may run in total, in frames.
  long maxFrames = 60L * 60 * 30;
  // True while something outside the frame loop works on the wall clock (a simulated publisher
  // answering from its own thread). A headless wait-until then gives it a millisecond a frame;
  // otherwise headless frames run back to back.
  std::function<bool()> outsideWorkPending;

  // A verb the game adds: its handler runs the command and returns "" on success, or the
  // failure message ("expected ... but saw ..."). Arity is checked when the script is parsed.
  using VerbHandler = std::function<std::string(PlayScript& script, Engine& engine, const std::vector<std::string>& args)>;
  static void AddVerb(const std::string& verb, size_t minArgs, size_t maxArgs, VerbHandler handler);
  // "expect WHAT ARGS...": args after WHAT; same contract.
  static void AddExpectation(const std::string& what, size_t minArgs, size_t maxArgs, VerbHandler handler);

  // Checks one "expect ..." line against the game as it is now (a run driven from outside, as the
  // browser test drives the web build): true when it holds, else false with the message.
  static bool CheckExpectation(Engine& engine, const std::string& line, std::string& failure);
  // A real press and release on the object, as "tap" does; "" or the failure message.
  std::string TapObject(Engine& engine, const std::string& path);
  // Runs frames for `seconds`; false when the run has to stop.
  bool Wait(Engine& engine, float seconds) { return WaitSeconds(engine, seconds); }

  // An object by scene path ("/Root/Child"), inactive ones included; empty when none.
  static Ref<GameObject> FindPath(const std::string& path);
  // Where a tap on the object lands on screen: its UI rect or collider centre; false when it has none.
  static bool TapPoint(const GameObject& object, Vector2& screen);

 private:
  bool Step(Engine& engine);  // one frame; false when the run has to stop
  bool WaitSeconds(Engine& engine, float seconds);
  bool Execute(Engine& engine, const PlayCommand& c, const std::string& screenshotsDir);
  bool Fail(const PlayCommand& c, const std::string& message);
  bool ExpectDrawnOver(const PlayCommand& c);
  void Press(Vector2 screen, bool down);
  void Move(Vector2 screen);
  static void SetPref(const PlayCommand& c);    // stores and saves
  static void StorePref(const PlayCommand& c);  // stores only

  std::string m_Name;
  std::vector<PlayCommand> m_Commands;
  std::string m_Failure;
  std::vector<std::string> m_Notes;
  long m_Frames = 0;
  double m_Elapsed = 0;
  bool m_Stopped = false;
};

}  // namespace wr
