/*
 * Runs a line-based script against a live Engine. Parse turns text into commands and refuses
 * malformed ones; Run steps one frame and then hands the commands in order to Execute until one
 * fails. The built-in commands find objects by path, inject mouse, touch or key input and advance
 * frames through Step, which keeps the frame budget, elapsed time and stopped flag together. Added
 * verbs and expectations live in tables shared by all scripts: Parse reads their argument counts
 * and Execute their handlers, so they must be registered before a script that uses them is parsed.
 */
#include "platform/play_script.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "platform/camera.h"
#include "platform/collider2d.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/pointer.h"
#include "platform/prefs.h"
#include "platform/render_model.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace wr {

namespace {
// The whole text must be one finite number: "1.5s" stops the stream before the "s", so eof is not
// reached and it is refused, as is an empty text.
bool ParseFloat(const std::string& text, float& out) {
  std::istringstream in(text);
  in >> out;
  return !in.fail() && in.eof() && std::isfinite(out);
}

// A decimal integer in int range ("+5" too); anything else is refused, never thrown.
bool ParseInt(const std::string& text, int& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars reads a minus but no plus, so one leading plus is skipped here. A lone "+" leaves
  // an empty range and is refused below.
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, out);
  // 3000000000 comes back with an out-of-range error code, and "5x" stops with ptr short of end;
  // both are refused.
  return begin != end && ec == std::errc() && ptr == end;
}

// A pref value is an int unless it is written with a point or an exponent.
bool IsFloatText(const std::string& text) { return text.find_first_of(".eE") != std::string::npos; }

// Fills only one of the two outputs, so the caller must ask IsFloatText which: "1" sets asInt,
// while "1.0" and "1e3" set asFloat.
bool ParsePrefValue(const std::string& text, int& asInt, float& asFloat) {
  return IsFloatText(text) ? ParseFloat(text, asFloat) : ParseInt(text, asInt);
}

// The bounds count the words after the verb. For expect that includes the word saying what is
// expected.
struct Arity {
  const char* verb;
  size_t min, max;
};
constexpr Arity kArity[] = {{"load", 1, 1}, {"tap", 1, 1},        {"hold", 2, 2},   {"drag", 5, 5},      {"wait", 1, 1},
                            {"wait-until", 2, 3}, {"expect", 2, 3}, {"screenshot", 1, 1}, {"pref", 2, 2},
                            {"key", 1, 1}};

// For an added verb, min and max count all its arguments; for an added expectation, only those
// after its name. The handler returns an empty text on success and the failure message otherwise.
struct Extension {
  size_t min = 0, max = 0;
  PlayScript::VerbHandler handler;
};
// The map is built on first use, so verbs can be added even while other files' static objects are
// still being initialised.
std::map<std::string, Extension>& ExtraVerbs() {
  static std::map<std::string, Extension> verbs;
  return verbs;
}
std::map<std::string, Extension>& ExtraExpectations() {
  static std::map<std::string, Extension> expectations;
  return expectations;
}

// The keys a script may press, by the names players know them by.
bool KeyByName(const std::string& name, KeyCode& key) {
  if (name == "Escape" || name == "Back") key = KeyCode::Escape;
  else if (name == "Space") key = KeyCode::Space;
  else if (name == "Return") key = KeyCode::Return;
  else return false;
  return true;
}

std::string PointText(Vector2 p) {
  std::ostringstream t;
  t << "(" << std::lround(p.x) << ", " << std::lround(p.y) << ")";
  return t.str();
}

// Walks up from b through its parents looking for a. The depth limit ends the walk even if the
// parent chain were to loop, and a null b gives false.
bool IsAncestorOrSelf(const GameObject* a, const GameObject* b) {
  int depth = 0;
  for (const GameObject* g = b; g && depth < 256; g = g->TransformRef().ParentObject(), ++depth) {
    if (g == a) return true;
  }
  return false;
}
}  // namespace

// Replaces the command list and stops at the first bad line, with error set to "name:line:
// message". The commands read before that line stay in the list, so a script must not be run after
// a false result.
bool PlayScript::Parse(const std::string& text, const std::string& name, std::string& error) {
  m_Name = name;
  m_Commands.clear();
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // Load opens the file in binary mode, so the carriage return of a CRLF line end is still here
    // and would otherwise stick to the last argument.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string line = raw;
    // A '#' starts a comment wherever it stands, and words split at white space with no quoting,
    // so an argument can hold neither.
    if (auto hash = line.find('#'); hash != std::string::npos) line = line.substr(0, hash);
    std::istringstream words(line);
    PlayCommand c;
    c.line = lineNo;
    c.text = raw;
    // Blank and comment-only lines give no command but were already counted, which keeps reported
    // line numbers true to the text.
    if (!(words >> c.verb)) continue;
    for (std::string w; words >> w;) c.args.push_back(w);
    const Arity* arity = nullptr;
    for (const Arity& a : kArity) {
      if (c.verb == a.verb) arity = &a;
    }
    auto bad = [&](const std::string& message) {
      error = name + ":" + std::to_string(lineNo) + ": " + message;
      return false;
    };
    if (!arity) {
      auto extra = ExtraVerbs().find(c.verb);
      if (extra == ExtraVerbs().end()) return bad("unknown command '" + c.verb + "'");
      if (c.args.size() < extra->second.min || c.args.size() > extra->second.max) {
        return bad("wrong number of arguments for '" + c.verb + "'");
      }
      m_Commands.push_back(std::move(c));
      continue;
    }
    // An added expectation skips the built-in checks below and answers only to its own bounds. The
    // empty test guards both args[0] and the subtraction, which would wrap for a bare "expect";
    // that line goes on to the arity check and fails there.
    if (c.verb == "expect" && !c.args.empty() && ExtraExpectations().count(c.args[0])) {
      const Extension& e = ExtraExpectations().at(c.args[0]);
      if (c.args.size() - 1 < e.min || c.args.size() - 1 > e.max) return bad("wrong number of arguments for 'expect " + c.args[0] + "'");
      m_Commands.push_back(std::move(c));
      continue;
    }
    if (c.args.size() < arity->min || c.args.size() > arity->max) return bad("wrong number of arguments for '" + c.verb + "'");
    float f = 0;
    // Execute parses these numbers again and ignores the result, so a bad or negative one has to
    // be refused here.
    if (c.verb == "hold" && (!ParseFloat(c.args[1], f) || f < 0)) return bad("hold needs a duration in seconds");
    if (c.verb == "wait" && (!ParseFloat(c.args[0], f) || f < 0)) return bad("wait needs a duration in seconds");
    if (c.verb == "drag") {
      for (size_t i = 0; i < 5; ++i) {
        if (!ParseFloat(c.args[i], f)) return bad("drag needs X1 Y1 X2 Y2 SECONDS");
      }
      // After the loop f holds the fifth argument, the duration. The four coordinates may be
      // negative, so "drag -1 2 3 4 0.5" is accepted.
      if (f < 0) return bad("drag needs a non-negative duration");
    }
    if (c.verb == "wait-until") {
      if (c.args[0] != "active") return bad("wait-until knows only 'active'");
      if (c.args.size() == 3 && (!ParseFloat(c.args[2], f) || f < 0)) return bad("wait-until needs a timeout in seconds");
    }
    if (c.verb == "expect") {
      const std::string& what = c.args[0];
      // The arity table lets expect have two or three words; each kind narrows that to its own
      // count, because Execute indexes the arguments without checking again.
      if (what == "active" || what == "inactive" || what == "scene" || what == "turned" || what == "upright") {
        if (c.args.size() != 2) return bad("expect " + what + " takes one argument");
      } else if (what == "pref") {
        if (c.args.size() != 3 || !ParseFloat(c.args[2], f)) return bad("expect pref needs KEY VALUE");
      } else if (what == "drawn-over") {
        if (c.args.size() != 3) return bad("expect drawn-over needs PATH OTHER-PATH");
      } else {
        return bad("expect knows active, inactive, scene, turned, upright, drawn-over and pref");
      }
    }
    int i = 0;
    if (c.verb == "pref" && !ParsePrefValue(c.args[1], i, f)) {
      return bad("pref needs KEY VALUE (an int in int range, or a float)");
    }
    KeyCode key;
    if (c.verb == "key" && !KeyByName(c.args[0], key)) return bad("key knows Escape (or Back), Space and Return");
    // Execute joins this name to the screenshots directory and adds ".png", so "menu" becomes
    // DIR/menu.png. Names with separators or ".." are refused because they could point to another
    // directory.
    if (c.verb == "screenshot") {
      const std::string& n = c.args[0];
      if (n.find('/') != std::string::npos || n.find('\\') != std::string::npos || n.find("..") != std::string::npos)
        return bad("a screenshot name is a plain file name");
    }
    m_Commands.push_back(std::move(c));
  }
  return true;
}

// The file path doubles as the script's name, so parse errors and later failures start with the
// path and line.
bool PlayScript::Load(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file + ": cannot read the play script";
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return Parse(buffer.str(), file, error);
}

// Takes the opening load out of the script and returns its scene, so that the caller can start
// there. Only pref lines may come before it: from "pref a 1", "load Main", "tap Play" it returns
// Main and leaves the pref and the tap. With any other opening it returns an empty text and
// changes nothing.
std::string PlayScript::TakeStartScene() {
  auto first = std::find_if(m_Commands.begin(), m_Commands.end(), [](const PlayCommand& c) { return c.verb != "pref"; });
  if (first == m_Commands.end() || first->verb != "load") return {};
  std::string scene = first->args.at(0);
  m_Commands.erase(first);
  return scene;
}

void PlayScript::ApplyLeadingPrefs() {
  // Nothing runs between these lines: one save for all of them.
  bool any = false;
  // Taken commands are erased, so Run will not apply them again. If TakeStartScene has already
  // removed a load, prefs that followed it now belong to this leading run too.
  while (!m_Commands.empty() && m_Commands.front().verb == "pref") {
    StorePref(m_Commands.front());
    m_Commands.erase(m_Commands.begin());
    any = true;
  }
  if (any) Prefs::Save();
}

// A pref in the middle of a script is saved at once, since the commands after it may run frames.
void PlayScript::SetPref(const PlayCommand& c) {
  StorePref(c);
  Prefs::Save();
}

// Changes the value without saving; the caller decides when to call Prefs::Save. The spelling
// picks the stored type, so "1" is set as an int and "1.0" as a float.
void PlayScript::StorePref(const PlayCommand& c) {
  const std::string& key = c.args.at(0);
  const std::string& text = c.args.at(1);
  int asInt = 0;
  float asFloat = 0;
  if (!ParsePrefValue(text, asInt, asFloat)) return;  // refused when the script was parsed
  if (IsFloatText(text)) {
    Prefs::SetFloat(key, asFloat);
  } else {
    Prefs::SetInt(key, asInt);
  }
}

// Looks up an object by a slash-separated path from a root: "/UI/Menu/Play" looks for a parentless
// object named UI and asks its transform to find "Menu/Play". Leading slashes are dropped. The
// result is empty when there is no world, the path is empty or nothing matches.
Ref<GameObject> PlayScript::FindPath(const std::string& path) {
  World* world = World::CurrentOrNull();
  if (!world) return {};
  std::string p = path;
  while (!p.empty() && p.front() == '/') p.erase(p.begin());
  if (p.empty()) return {};
  std::string rootName = p.substr(0, p.find('/'));
  std::string rest = p.find('/') == std::string::npos ? "" : p.substr(p.find('/') + 1);
  Ref<GameObject> fallback;
  for (const Ref<GameObject>& obj : world->AllObjects()) {
    GameObject* g = obj.Get();
    if (!g || g->TransformRef().parent() || g->Name() != rootName) continue;
    Ref<GameObject> found = obj;
    if (!rest.empty()) {
      Ref<Transform> t = g->TransformRef().Find(rest);
      found = t ? t->gameObject() : Ref<GameObject>();
    }
    if (!found) continue;
    // Among roots of the same name, the one whose target is active wins.
    if (found->activeInHierarchy()) return found;
    // The first inactive match is kept while the search goes on for an active one. Returning it
    // lets callers tell an inactive object from a missing one.
    if (!fallback) fallback = found;
  }
  return fallback;
}

// Picks the screen point for a tap, in order of preference: the object's own UI rect, a collider
// on it or below it seen through the main camera, then a UI rect below it. A rect without a canvas
// is passed over, and on false the output is left unset.
bool PlayScript::TapPoint(const GameObject& object, Vector2& screen) {
  if (auto rect = object.GetComponent<UIRect>(); rect && rect->GetCanvas()) {
    screen = rect->ScreenCenter();
    return true;
  }
  Ref<Camera> cam = Camera::main();
  auto collider = object.GetComponent<Collider2D>();
  if (!collider) collider = object.GetComponentInChildren<Collider2D>();
  if (collider && cam) {
    screen = cam->WorldToScreenPoint(collider->WorldCenter()).XY();
    return true;
  }
  if (auto rect = object.GetComponentInChildren<UIRect>(); rect && rect->GetCanvas()) {
    screen = rect->ScreenCenter();
    return true;
  }
  return false;
}

// Records the message with script name and line, and returns false so that a caller can fail in
// one return statement.
bool PlayScript::Fail(const PlayCommand& c, const std::string& message) {
  m_Failure = m_Name + ":" + std::to_string(c.line) + ": " + message;
  return false;
}

// Runs one frame and returns true only if the game goes on. Once m_Stopped is set no further frame
// runs until Run clears it. The budget is tested before the frame, so exactly maxFrames frames can
// run and the next call stops the script.
bool PlayScript::Step(Engine& engine) {
  if (m_Stopped) return false;
  if (m_Frames >= maxFrames) {
    m_Stopped = true;
    return false;
  }
  bool running = engine.Frame();
  ++m_Frames;
  m_Elapsed += Time::unscaledDeltaTime();
  if (!running) m_Stopped = true;
  return running;
}

// Steps until the time has passed; zero seconds runs no frame. The small tolerance absorbs
// rounding: fifty frames of 0.02f add up to about 0.99999998, which counts as one second instead
// of costing a fifty-first frame.
bool PlayScript::WaitSeconds(Engine& engine, float seconds) {
  double target = m_Elapsed + seconds;
  while (m_Elapsed + 1e-6 < target) {
    if (!Step(engine)) return false;
  }
  return true;
}

// Desktop builds see a mouse; phones see a finger.
void PlayScript::Press(Vector2 screen, bool down) {
  if (Device::Platform() == RuntimePlatform::Desktop) {
    Input::InjectMouse(screen, down);
  } else {
    // Press and Move both use finger 0, so that the began, moved and ended phases belong to one
    // touch.
    Input::InjectTouch(0, down ? TouchPhase::Began : TouchPhase::Ended, screen);
  }
}

void PlayScript::Move(Vector2 screen) {
  if (Device::Platform() == RuntimePlatform::Desktop) {
    Input::InjectMouseMove(screen);
  } else {
    Input::InjectTouch(0, TouchPhase::Moved, screen);
  }
}

// Adding a name again replaces the earlier entry. Execute looks in this table before its built-in
// verbs.
void PlayScript::AddVerb(const std::string& verb, size_t minArgs, size_t maxArgs, VerbHandler handler) {
  ExtraVerbs()[verb] = {minArgs, maxArgs, std::move(handler)};
}

void PlayScript::AddExpectation(const std::string& what, size_t minArgs, size_t maxArgs, VerbHandler handler) {
  ExtraExpectations()[what] = {minArgs, maxArgs, std::move(handler)};
}

std::string PlayScript::TapObject(Engine& engine, const std::string& path) {
  PlayCommand c;
  c.verb = "tap";
  c.args = {path};
  std::string saved = m_Failure;
  if (Execute(engine, c, "")) return "";
  // Only the message: the caller's line goes in front of it.
  const std::string prefix = m_Name + ":0: ";
  std::string failure = m_Failure.rfind(prefix, 0) == 0 ? m_Failure.substr(prefix.size()) : m_Failure;
  m_Failure = saved;
  return failure;
}

// Checks one expect line outside a running script. It uses a PlayScript of its own, so no other
// script's commands or failure text are touched.
bool PlayScript::CheckExpectation(Engine& engine, const std::string& line, std::string& failure) {
  PlayScript script;
  std::string error;
  if (!script.Parse(line, "expectation", error)) {
    failure = error;
    return false;
  }
  // Parse also accepts blank text, several lines and other verbs. Those are refused here, before
  // anything could inject input or change the scene.
  if (script.m_Commands.size() != 1 || script.m_Commands[0].verb != "expect") {
    failure = "expectation:1: expected one expect line but saw '" + line + "'";
    return false;
  }
  // An expectation only looks: it runs no frame.
  if (script.Execute(engine, script.m_Commands[0], "")) return true;
  failure = script.m_Failure;
  return false;
}

bool PlayScript::Execute(Engine& engine, const PlayCommand& c, const std::string& screenshotsDir) {
  if (auto extra = ExtraVerbs().find(c.verb); extra != ExtraVerbs().end()) {
    std::string failure = extra->second.handler(*this, engine, c.args);
    return failure.empty() || Fail(c, failure);
  }
  if (c.verb == "expect" && !c.args.empty()) {
    if (auto extra = ExtraExpectations().find(c.args[0]); extra != ExtraExpectations().end()) {
      std::vector<std::string> rest(c.args.begin() + 1, c.args.end());
      std::string failure = extra->second.handler(*this, engine, rest);
      return failure.empty() || Fail(c, failure);
    }
  }
  // Step returns false for two reasons; the frame count tells a used-up budget from a game that
  // ended by itself.
  auto stopped = [&] {
    return Fail(c, m_Frames >= maxFrames ? "expected the script to end within " + std::to_string(maxFrames) +
                                               " frames but it ran out of time"
                                         : "expected the game to keep running but it stopped");
  };
  float f = 0;
  if (c.verb == "tap" || c.verb == "hold") {
    Ref<GameObject> target = FindPath(c.args[0]);
    if (!target) return Fail(c, "expected " + c.args[0] + " to exist but saw no such object");
    if (!target->activeInHierarchy()) return Fail(c, "expected " + c.args[0] + " active to tap but saw it inactive");
    Vector2 screen;
    if (!TapPoint(*target, screen)) return Fail(c, "expected " + c.args[0] + " to have a collider or UI rect but saw none");
    // A point outside the frame could not be touched by a player, so it fails here with its
    // position instead of as a puzzling miss in the hit test.
    if (!Screen::InFrame(screen.x, screen.y)) {
      return Fail(c, "expected " + c.args[0] + " on screen to tap but saw it at " + PointText(screen) +
                         ", outside the visible " + std::to_string(Screen::width()) + " x " +
                         std::to_string(Screen::height()) + " frame");
    }
    Ref<GameObject> hit = PointerEvents::HitTest(screen);
    // The hit may be the target, something inside it or one of its ancestors. A tap on UI/Play
    // passes if UI/Play/Label is hit, but fails if a dialog on another branch covers it.
    if (!hit || !(IsAncestorOrSelf(target.Get(), hit.Get()) || IsAncestorOrSelf(hit.Get(), target.Get()))) {
      return Fail(c, "expected a tap on " + c.args[0] + " to hit it but saw " +
                         (hit ? World::PathOf(*hit) : std::string("nothing")) + " there");
    }
    // Press and release fall in separate frames, so the game can see the pointer down; a tap
    // therefore takes two frames, and a hold adds its waiting time between them.
    Press(screen, true);
    if (!Step(engine)) return stopped();
    if (c.verb == "hold") {
      ParseFloat(c.args[1], f);
      if (!WaitSeconds(engine, f)) return stopped();
    }
    Press(screen, false);
    if (!Step(engine)) return stopped();
    return true;
  }
  if (c.verb == "drag") {
    float v[5];
    for (size_t i = 0; i < 5; ++i) ParseFloat(c.args[i], v[i]);
    Ref<Camera> cam = Camera::main();
    if (!cam) return Fail(c, "expected a main camera to drag in but saw none");
    // The script gives world coordinates at z 0. They are turned into screen points once, before
    // the press, so a camera that moves during the drag does not bend the path.
    Vector2 a = cam->WorldToScreenPoint({v[0], v[1], 0}).XY();
    Vector2 b = cam->WorldToScreenPoint({v[2], v[3], 0}).XY();
    for (Vector2 end : {a, b}) {
      if (!Screen::InFrame(end.x, end.y)) {
        return Fail(c, "expected the drag to stay on screen but saw it reach " + PointText(end) + ", outside the visible " +
                           std::to_string(Screen::width()) + " x " + std::to_string(Screen::height()) + " frame");
      }
    }
    Press(a, true);
    if (!Step(engine)) return stopped();
    double start = m_Elapsed;
    while (true) {
      // t is the share of the duration gone by: 0.125 s into a 0.5 s drag gives 0.25, a quarter of
      // the way from a to b. A zero duration goes straight to 1 without dividing.
      double t = v[4] > 0 ? (m_Elapsed - start) / v[4] : 1.0;
      if (t > 1) t = 1;
      Vector2 p = a + (b - a) * static_cast<float>(t);
      Move(p);
      if (!Step(engine)) return stopped();
      // The test comes after the step, so the game gets a frame with the pointer exactly at b
      // before the release.
      if (t >= 1) break;
    }
    Press(b, false);
    if (!Step(engine)) return stopped();
    return true;
  }
  if (c.verb == "pref") {
    SetPref(c);
    return true;
  }
  if (c.verb == "key") {
    KeyCode key = KeyCode::None;
    KeyByName(c.args[0], key);
    // Down in one frame, up in the next, as a real key press.
    Input::InjectKey(key, true);
    if (!Step(engine)) return stopped();
    Input::InjectKey(key, false);
    if (!Step(engine)) return stopped();
    return true;
  }
  if (c.verb == "load") {
    // A missing scene file fails before any frame is run or any load is asked for.
    if (!SceneManager::SceneFileExists(c.args[0])) return Fail(c, "expected scene " + c.args[0] + " to exist but saw no such file");
    SceneManager::LoadScene(c.args[0]);
    // The load happens at the end of the frame; one more frame runs its first Update.
    if (!Step(engine) || !Step(engine)) return stopped();
    std::string name = SceneManager::GetActiveScene().name;
    if (name != c.args[0]) return Fail(c, "expected scene " + c.args[0] + " loaded but saw " + (name.empty() ? "no scene" : name));
    return true;
  }
  if (c.verb == "wait") {
    ParseFloat(c.args[0], f);
    return WaitSeconds(engine, f) || stopped();
  }
  if (c.verb == "wait-until") {
    float timeout = 10;
    if (c.args.size() == 3) ParseFloat(c.args[2], timeout);
    double limit = m_Elapsed + timeout;
    while (true) {
      Ref<GameObject> obj = FindPath(c.args[1]);
      // The object is looked up afresh on each pass, and before the time is tested. One that is
      // already active passes without a frame, and a timeout of 0 still gets one look.
      if (obj && obj->activeInHierarchy()) return true;
      if (m_Elapsed + 1e-6 >= limit) {
        std::ostringstream t;
        t << timeout;
        return Fail(c, "expected " + c.args[1] + " active within " + t.str() + " s but saw it " +
                           (obj ? "inactive" : "missing"));
      }
      // What is awaited may come from outside the frame loop on the wall clock; a headless run
      // steps far faster than that.
      if (engine.GetBackend().IsHeadless() && outsideWorkPending && outsideWorkPending()) {
        // The pause lasts a millisecond per frame and only while outside work is pending. The
        // timeout still counts frame time, not the time slept.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      if (!Step(engine)) return stopped();
    }
  }
  if (c.verb == "expect") {
    const std::string& what = c.args[0];
    if (what == "active" || what == "inactive") {
      Ref<GameObject> obj = FindPath(c.args[1]);
      // A missing object counts as not active, so "expect inactive" passes for it as well; only
      // "expect active" can report it missing.
      bool active = obj && obj->activeInHierarchy();
      if (active == (what == "active")) return true;
      return Fail(c, "expected " + c.args[1] + " " + what + " but saw it " +
                         (obj ? (active ? "active" : "inactive") : "missing"));
    }
    if (what == "turned" || what == "upright") {
      Ref<GameObject> obj = FindPath(c.args[1]);
      if (!obj) return Fail(c, "expected " + c.args[1] + " " + what + " but saw it missing");
      // The world angle about z, folded into (-180, 180]; half a degree counts as turned.
      float angle = std::fmod(obj->transform()->eulerAngles().z, 360.0f);
      // 270 becomes -90 and is turned, while 359.8 becomes about -0.2 and is upright. Without the
      // fold, a tiny turn the other way would look like nearly a full one.
      if (angle > 180) angle -= 360;
      if (angle <= -180) angle += 360;
      const bool turned = std::fabs(angle) > 0.5f;
      if (turned == (what == "turned")) return true;
      std::ostringstream s;
      s << angle;
      return Fail(c, "expected " + c.args[1] + " " + what + " but saw it at " + s.str() + " degrees");
    }
    if (what == "drawn-over") return ExpectDrawnOver(c);
    if (what == "scene") {
      std::string name = SceneManager::GetActiveScene().name;
      if (name == c.args[1]) return true;
      return Fail(c, "expected scene " + c.args[1] + " but saw " + (name.empty() ? "no scene" : name));
    }
    // pref
    ParseFloat(c.args[2], f);
    // The getters below are given 0 as default, so without this test an unset key would pass for
    // an expected 0.
    if (!Prefs::HasKey(c.args[1])) return Fail(c, "expected pref " + c.args[1] + " = " + c.args[2] + " but saw it unset");
    float seen = Prefs::GetFloat(c.args[1], 0);
    int seenInt = Prefs::GetInt(c.args[1], 0);
    // The script does not know which type the game stored, so the value is read both ways and
    // either match is enough. The float comparison allows a small rounding difference.
    if (std::fabs(seen - f) < 1e-4f || static_cast<float>(seenInt) == f) return true;
    std::ostringstream s;
    s << (std::fabs(seen) > 0 ? seen : static_cast<float>(seenInt));
    return Fail(c, "expected pref " + c.args[1] + " = " + c.args[2] + " but saw " + s.str());
  }
  if (c.verb == "screenshot") {
    // Pictures are extras: a run without a directory, or a backend that writes none, leaves a note
    // and the script still passes.
    if (screenshotsDir.empty()) {
      m_Notes.push_back(m_Name + ":" + std::to_string(c.line) + ": screenshot " + c.args[0] + " skipped (no --screenshots DIR)");
      return true;
    }
    std::error_code ec;
    std::filesystem::create_directories(screenshotsDir, ec);
    std::string file = (std::filesystem::path(screenshotsDir) / (c.args[0] + ".png")).string();
    if (!engine.GetBackend().Screenshot(file)) {
      m_Notes.push_back(m_Name + ":" + std::to_string(c.line) + ": screenshot " + c.args[0] + " skipped (" +
                        (engine.GetBackend().IsHeadless() ? "headless run" : "the backend could not write it") + ")");
    }
    return true;
  }
  // Reached by a verb that has neither a handler nor a branch above, such as one added to the
  // arity table alone.
  return Fail(c, "expected a known command but saw '" + c.verb + "'");
}

// Both objects' pictures are drawn this frame and the first one later (in front), by the order the
// backends draw in.
bool PlayScript::ExpectDrawnOver(const PlayCommand& c) {
  const DrawList list = BuildDrawList();
  // Gives the position of the last item drawn by the object itself, not by its children, or -1 if
  // it is missing or draws nothing.
  auto lastIndexOf = [&](const std::string& path) {
    Ref<GameObject> obj = FindPath(path);
    int found = -1;
    for (size_t i = 0; obj && i < list.items.size(); ++i) {
      if (list.items[i].source && list.items[i].source->gameObject() == obj) found = static_cast<int>(i);
    }
    return found;
  };
  const int over = lastIndexOf(c.args[1]);
  const int under = lastIndexOf(c.args[2]);
  for (const auto& [index, path] : {std::pair{over, c.args[1]}, std::pair{under, c.args[2]}}) {
    if (index < 0) return Fail(c, "expected " + c.args[1] + " drawn over " + c.args[2] + " but saw " + path + " not drawn");
  }
  // Last items are compared: if the first object draws at 2 and 5 and the other at 7, then 5 > 7
  // is false and the check fails. Naming one object twice fails too.
  if (over > under) return true;
  return Fail(c, "expected " + c.args[1] + " drawn over " + c.args[2] + " but saw it drawn under");
}

// Clears the results of an earlier run and plays the commands in order, returning 0 if all pass
// and 1 at the first failure. The command list is not changed, so the script can be run again.
int PlayScript::Run(Engine& engine, const std::string& screenshotsDir) {
  m_Failure.clear();
  m_Notes.clear();
  m_Frames = 0;
  m_Elapsed = 0;
  m_Stopped = false;
  // One frame first, so the scene has started before the first command.
  Step(engine);
  for (const PlayCommand& c : m_Commands) {
    if (!Execute(engine, c, screenshotsDir)) {
      // A failed run thus has a non-empty failure text, even if the command gave none.
      if (m_Failure.empty()) m_Failure = m_Name + ":" + std::to_string(c.line) + ": failed";
      return 1;
    }
  }
  return 0;
}

}  // namespace wr
