/*
 * Searches the states a player can reach in a stage's model and reports whether each of them can
 * still lead to the clear. RunSolve starts the stage headless, BuildStage reads the live scene
 * into a model and a first state, and Explore lists the reachable states breadth first. A backward
 * pass from the cleared states then leaves the dead ends unmarked. The paths found are written as
 * play scripts and, if asked, replayed in a child process of the game, so that the model itself is
 * checked against real play.
 */
#include "solver/stage_solver.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <unordered_map>

#include "content/hint_data.h"
#include "inventory/cat_piece_manager.h"
#include "inventory/item_data.h"
#include "inventory/item_manager.h"
#include "inventory/item_window.h"
#include "platform/assets.h"
#include "platform/collider2d.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/play_script.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/scene_manager.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "solver/solve_rule.h"
#include "state/common_data.h"

extern char** environ;

namespace wr::solve {

namespace fs = std::filesystem;

namespace {

constexpr const char* kBonusButton = "/StageName/Canvas/SelectData/BonusButton";

// How the witness scripts and the solver's own start reach the first state: a direct start of the
// stage (a fresh install), or after the ending with the bonus chosen on the title card.
std::string Preamble(const SolveOptions& o) {
  // The solver's own start and the head of each witness both come from this text, so both begin
  // from the same situation. The pref lines stand before the load because RunSolve applies them
  // before it loads the scene.
  std::ostringstream s;
  if (o.bonus) {
    s << "pref Ending 1\n";
    for (int i = 1; i <= 6; ++i) s << "pref Stage0" << i << " 2\n";
    s << "pref Tutorial 1\n";
    s << "load " << o.scene << "\nwait 1.0\ntap " << kBonusButton << "\nwait 1.5\n";
  } else {
    s << "load " << o.scene << "\nwait 2.5\n";
  }
  return s.str();
}

// Goes by the source path recorded for the type, so a component declared under platform/ never
// needs a rule.
bool IsEnginePart(const TypeInfo& type) { return type.source.find("platform/") != std::string::npos; }

// The model of the loaded stage and its first state.
struct Stage {
  // The start state and its copies point back to this model, so a Stage must not be moved or
  // copied once BuildStage has filled it.
  Model model;
  State start;
  std::vector<std::string> missingRules;
  std::vector<std::string> errors;
};

// Numbers the tree depth first, parents before children. A root with children A and C, where A has
// a child B, is listed as root, A, B, C. The code below relies on objects[i] being the object with
// id i.
void AddTree(Model& model, GameObject& object, ObjId parent, std::vector<GameObject*>& objects) {
  ObjId id = model.Add(object, parent);
  objects.push_back(&object);
  if (!object.GetComponents<Collider2D>().empty()) model.SetHasCollider(id);
  for (const Ref<Transform>& child : object.TransformRef().Children()) {
    if (child && child->gameObject()) AddTree(model, *child->gameObject(), id, objects);
  }
}

// Where a tap on an object lands (its own hit area's centre, else its first child's), and what is
// drawn above that point, by the hit tester's order: sorting order (inherited from the nearest
// renderer up the tree), then the smaller z in front, then the later object in the tree.
// Objects under a canvas (the title card) are left out; the witness replays see them.
void FindCovers(Model& model, const std::vector<GameObject*>& objects) {
  struct Drawn {
    int order = 0;
    float z = 0;
    bool canvas = false;
  };
  std::vector<Drawn> drawn(objects.size());
  for (size_t i = 0; i < objects.size(); ++i) {
    const ObjId parent = model.Parent(static_cast<ObjId>(i));
    // The parent has a lower number, so its entry is already complete and one pass is enough to
    // hand the sorting order and the canvas mark down the tree.
    Drawn d = parent >= 0 ? drawn[static_cast<size_t>(parent)] : Drawn{};
    if (auto r = objects[i]->GetComponent<SpriteRenderer>()) d.order = r->sortingOrder;
    if (objects[i]->GetComponent<Canvas>()) d.canvas = true;
    d.z = objects[i]->TransformRef().position().z;
    drawn[i] = d;
  }
  auto above = [&drawn](ObjId a, ObjId b) {  // a is drawn after (over) b
    const Drawn& x = drawn[static_cast<size_t>(a)];
    const Drawn& y = drawn[static_cast<size_t>(b)];
    // Order 5 lies over order 3 whatever their z. At equal order z -1 lies over z 0, and at equal
    // z the object with the higher number is on top.
    if (x.order != y.order) return x.order > y.order;
    if (x.z != y.z) return x.z < y.z;
    return a > b;
  };
  auto within = [&model](ObjId a, ObjId root) {
    // Starts at the object itself, so an object counts as within itself.
    for (ObjId p = a; p >= 0; p = model.Parent(p)) {
      if (p == root) return true;
    }
    return false;
  };
  for (Action& a : model.actions) {
    if (a.kind != Action::Kind::Tap || a.target < 0) continue;
    const std::vector<ObjId>& areas = model.HitAreasUnder(a.target);
    // Without a hit area there is no point to test, and the action keeps an empty cover list.
    if (areas.empty()) continue;
    const ObjId hit = areas.front();  // the object's own hit area, else its first child's
    Ref<Collider2D> collider = objects[static_cast<size_t>(hit)]->GetComponent<Collider2D>();
    if (!collider || drawn[static_cast<size_t>(hit)].canvas) continue;
    const Vector2 point = collider->WorldCenter();
    for (size_t o = 0; o < objects.size(); ++o) {
      const ObjId other = static_cast<ObjId>(o);
      // The target's own descendants and ancestors are not taken as covers, which leaves only hit
      // areas of unrelated branches.
      if (!model.HasCollider(other) || drawn[o].canvas || within(other, a.target) || within(a.target, other)) continue;
      if (!above(other, hit)) continue;
      bool overlaps = false;
      for (const Ref<Collider2D>& c : objects[o]->GetComponents<Collider2D>()) overlaps = overlaps || c->OverlapPoint(point);
      // The overlap is measured once, where the objects stand now. Whether the cover is active and
      // its hit area on changes in play, so Enabled asks that for each state.
      if (overlaps) a.coveredBy.push_back(other);
    }
  }
}

void BuildStage(World& world, Stage& stage) {
  Model& model = stage.model;
  std::vector<GameObject*> objects;
  // The whole scene is numbered before the first rule is read, because rules name other objects by
  // id, also ones further down the tree.
  for (const Ref<GameObject>& root : world.RootObjects(world.ActiveSceneHandle())) {
    if (root) AddTree(model, *root, kNoObj, objects);
  }
  Builder builder(model);
  std::set<std::string> missing;
  for (size_t i = 0; i < objects.size(); ++i) {
    GameObject* object = objects[i];
    builder.SetCurrentRoot(model.Root(static_cast<ObjId>(i)));
    for (const auto& component : object->Components()) {
      const TypeInfo* type = Registry::Get().Of(*component);
      if (!type || IsEnginePart(*type)) continue;  // the model itself knows hit areas and activity
      const RuleFn* rule = Rules::Get().Find(type->name);
      if (!rule) {
        // Collected in a set so that reading goes on and one run can name every type that lacks a
        // rule, in sorted order.
        missing.insert(type->name + " (" + fs::path(type->source).filename().string() + ", on " +
                       World::PathOf(*object) + ")");
        continue;
      }
      // An inert type is registered with an empty function, which must not be called.
      if (*rule) (*rule)(*component, builder);
    }
  }
  builder.Resolve();
  // Has to follow Resolve, since functions that run after the rules may still add tap actions.
  FindCovers(model, objects);
  stage.missingRules.assign(missing.begin(), missing.end());
  stage.errors = builder.errors();

  State& s = stage.start;
  // The state is made only now because rules add flags, and each flag adds a bit to the model's
  // layout.
  s = State(model);
  for (size_t i = 0; i < objects.size(); ++i) {
    bool hitOn = false;
    // An object has one hit bit however many colliders it carries; a single enabled one sets it.
    for (const Ref<Collider2D>& c : objects[i]->GetComponents<Collider2D>()) hitOn = hitOn || c->enabled();
    model.SetInitial(s, static_cast<ObjId>(i), objects[i]->activeSelf(), hitOn);
  }
  std::vector<ItemSlot> items;
  int pieces = 0;
  if (Ref<ItemManager> bar = world.FindObjectOfType<ItemManager>()) {
    for (const Ref<ItemData>& icon : bar->m_ItemArray) {
      if (icon) items.push_back({icon->m_Type, icon->m_UseCount});
    }
    pieces = bar->GetCatNum();
    if (Ref<CatPieceManager> counter = bar->GetCatPieceManager()) model.pieceMax = counter->m_Max;
    if (bar->m_ItemWindow) model.itemWindowPath = World::PathOf(bar->m_ItemWindow->Owner());
  }
  model.SetInitialInventory(s, std::move(items), pieces);
  if (Ref<CommonData> common = CommonData::FindCommon()) {
    for (const HintData& h : common->m_HintList) model.hintPoints.push_back(h.m_CheckPoint);
  }
  StepLog log;
  // Effects write to the log without testing for one, so the first settling needs a log too. It is
  // a local, and the pointer is taken out again below because the search copies this state.
  s.SetLog(&log);
  for (const Effect& f : model.startFlags) f(s);
  // Marks what is active already, so that only objects that turn active while the first state
  // settles count as newly enabled. This must come after the start flags and before Settle.
  for (const EnableHook& hook : model.enableHooks) s.SetFlag(hook.wasActiveFlag, s.ActiveInHierarchy(hook.object));
  std::string error;
  if (!model.Settle(s, error)) stage.errors.push_back("the first state: " + error);
  s.SetLog(nullptr);
}

bool Enabled(const Action& a, const State& s) {
  if (a.kind == Action::Kind::Tap) {
    if (!s.Tappable(a.target)) return false;
    // Holding the item is enough here. Selecting it is not a move of its own; the witness script
    // writes it as a line before the tap.
    if (a.needItem && !s.Holds(a.needItem)) return false;
    for (ObjId cover : a.coveredBy) {
      // A cover blocks the tap only while it could be hit itself, so hiding it or turning off its
      // hit area frees the target.
      if (s.HitAreaOn(cover) && s.ActiveInHierarchy(cover)) return false;
    }
  }
  return !a.guard || a.guard(s);
}

// One move on a copy of the state, watchers settled. False when the watchers never settle.
bool Apply(const Model& model, const Action& a, State& s, StepLog& log, std::string& error) {
  s.SetLog(&log);
  a.effect(s);
  bool ok = model.Settle(s, error);
  // The state outlives the caller's log, so the pointer must not stay in it.
  s.SetLog(nullptr);
  return ok;
}

std::string Describe(const Model& model, const Action& a) {
  std::string text = (a.kind == Action::Kind::Solve ? "solve " : "tap ") + model.Path(a.target);
  if (a.needItem) text += " with " + ItemName(a.needItem);
  if (a.refusal) text += " (refused)";
  return text + " [" + a.owner + "]";
}

// What one search found. states, parent, via and preds share one index: via is the action that
// first led from parent to the state, and both are -1 for the start. preds holds the source of
// each recorded transition, with repeats when two moves join the same states. enabled and changed
// are indexed by action.
struct Search {
  std::vector<State> states;
  std::vector<int> parent, via;
  std::vector<std::vector<int>> preds;
  std::vector<bool> enabled, changed;
  std::set<int> points;
  std::set<std::string> parts;
  std::set<int32_t> used, held;
  std::set<ObjId> viewsSeen;
  std::set<ObjId> liveRoots;  // roots active in some reachable state (the variant being played)
  size_t moves = 0;
  std::string error;
};

// The objects (and flags) whose bits differ most among the states found, for a model too large.
std::string Varying(const Model& model, const std::vector<State>& states) {
  std::vector<size_t> set(model.BitCount(), 0);
  for (const State& s : states) {
    // BitForReport is used because reading through the normal accessors would mark every bit as
    // one that matters.
    for (size_t b = 0; b < model.BitCount(); ++b) set[b] += s.BitForReport(b) ? 1 : 0;
  }
  std::vector<std::pair<double, size_t>> spread;
  for (size_t b = 0; b < set.size(); ++b) {
    double f = static_cast<double>(set[b]) / static_cast<double>(states.size());
    // A bit set in 300 of 1000 states scores 0.3, and so does one set in 700. One set in 990 is
    // left out as nearly constant.
    if (f > 0.02 && f < 0.98) spread.push_back({std::min(f, 1 - f), b});
  }
  std::sort(spread.rbegin(), spread.rend());
  std::string text;
  for (size_t k = 0; k < spread.size() && k < 16; ++k) text += (k ? ", " : "") + model.BitName(spread[k].second);
  return text.empty() ? "nothing" : text;
}

// One breadth-first search. With `learnLimit`, stops quietly at that many states (`complete`
// false). With a key mask, stops as soon as a rule reads a bit outside it (`escaped`).
bool ExploreOnce(const Model& model, const State& start, size_t maxStates, size_t learnLimit, Search& r,
                 const std::vector<uint64_t>& reads, bool& complete, bool& escaped) {
  complete = true;
  escaped = false;
  // A bit read outside the mask means that states already merged under the shorter key may behave
  // differently, so the results so far cannot be kept.
  auto outsideMask = [&model, &reads] {
    for (size_t w = 0; w < reads.size() && w < model.keyMask.size(); ++w) {
      if (reads[w] & ~model.keyMask[w]) return true;
    }
    return false;
  };
  std::unordered_map<std::string, int> index;
  r.states.push_back(start);
  r.parent.push_back(-1);
  r.via.push_back(-1);
  r.preds.emplace_back();
  index.emplace(start.Key(), 0);
  r.enabled.assign(model.actions.size(), false);
  r.changed.assign(model.actions.size(), false);
  // The vector is also the queue: new states are appended while it is walked, so a lower index is
  // never further from the start than a higher one.
  for (size_t i = 0; i < r.states.size(); ++i) {
    // A copy and not a reference, because appending to the vector can move its elements.
    const State cur = r.states[i];
    for (const ItemSlot& slot : cur.Items()) r.held.insert(slot.type);
    for (ObjId v : model.views) {
      if (cur.ActiveInHierarchy(v)) r.viewsSeen.insert(v);
    }
    for (size_t id = 0; id < model.ObjectCount(); ++id) {
      if (model.Parent(static_cast<ObjId>(id)) < 0 && cur.ActiveSelf(static_cast<ObjId>(id))) r.liveRoots.insert(static_cast<ObjId>(id));
    }
    if (cur.Cleared()) continue;  // the story scene follows; nothing more to do here
    const std::string curKey = cur.Key();
    for (size_t a = 0; a < model.actions.size(); ++a) {
      const Action& action = model.actions[a];
      if (!Enabled(action, cur)) continue;
      r.enabled[a] = true;
      State next = cur;
      StepLog log;
      if (!Apply(model, action, next, log, r.error)) {
        r.error = Describe(model, action) + ": " + r.error;
        return false;
      }
      // Taken before the check for change, so a move that only reports a point or uses an item
      // without altering the key still counts.
      r.points.insert(log.points.begin(), log.points.end());
      r.parts.insert(log.pointParts.begin(), log.pointParts.end());
      r.used.insert(log.itemsUsed.begin(), log.itemsUsed.end());
      std::string key = next.Key();
      // Keys are compared under the mask, so a move that alters only unread bits counts as no
      // change and adds no transition.
      if (key == curKey) continue;
      r.changed[a] = true;
      ++r.moves;
      // Offers the next free index. If the key is known already, the entry keeps its old index,
      // which it->second then gives below.
      auto [it, added] = index.emplace(std::move(key), static_cast<int>(r.states.size()));
      if (added) {
        // Checked before storing: with a limit of 1000, finding the 1001st distinct state fails
        // the search.
        if (r.states.size() >= maxStates) {
          r.error = "more than " + std::to_string(maxStates) + " states; the model is too large to search. " +
                    "What varies most among them: " + Varying(model, r.states);
          return false;
        }
        r.states.push_back(std::move(next));
        r.parent.push_back(static_cast<int>(i));
        r.via.push_back(static_cast<int>(a));
        r.preds.emplace_back();
      }
      // Recorded for known states as well. The backward pass needs each way into a state, not just
      // the first one found.
      r.preds[static_cast<size_t>(it->second)].push_back(static_cast<int>(i));
      if (!model.keyMask.empty() && outsideMask()) {
        escaped = true;
        return true;
      }
      if (learnLimit && r.states.size() >= learnLimit) {
        complete = false;
        return true;
      }
    }
    // Guards read too, also of moves that were not possible or changed nothing.
    if (!model.keyMask.empty() && outsideMask()) {
      escaped = true;
      return true;
    }
  }
  return true;
}

// The search. States that differ only in bits no rule ever reads behave alike, so they are one
// state: a first bounded search learns which bits are read, and the search runs again keyed on
// those; should a rule read a further bit, the search starts over with it. A stage small enough
// for the first search is searched on every bit.
bool Explore(Model& model, const State& start, size_t maxStates, Search& r, int& rounds) {
  // The first round stops here if it has not finished. A smaller maxStates takes effect before
  // that and fails the search in the first round.
  constexpr size_t kLearnStates = 20000;
  // One bit per state bit, rounded up to whole words: 130 bits need 3 words.
  std::vector<uint64_t> reads((model.BitCount() + 63) / 64, 0);
  State::RecordReads(&reads);
  model.keyMask.clear();
  bool ok = true;
  for (rounds = 1;; ++rounds) {
    Search attempt;
    bool complete = true, escaped = false;
    ok = ExploreOnce(model, start, maxStates, model.keyMask.empty() ? kLearnStates : 0, attempt, reads, complete,
                     escaped);
    if (!ok || (complete && !escaped)) {
      r = std::move(attempt);
      break;
    }
    // reads is kept from round to round, and a restart after an escape adds at least one bit to
    // the mask. The mask cannot outgrow the state's bits, so the rounds come to an end.
    model.keyMask = reads;
  }
  // The recorder points at the local vector above, so it has to be switched off before returning.
  State::RecordReads(nullptr);
  return ok;
}

// Follows the parents back to the start, the only state whose parent is -1, and reverses the
// moves. Breadth-first order makes this a shortest path; for the start itself it is empty.
std::vector<int> PathTo(const Search& r, int state) {
  std::vector<int> path;
  for (int s = state; r.parent[static_cast<size_t>(s)] >= 0; s = r.parent[static_cast<size_t>(s)]) {
    path.push_back(r.via[static_cast<size_t>(s)]);
  }
  std::reverse(path.begin(), path.end());
  return path;
}

std::string Seconds(float s) {
  std::ostringstream t;
  t << std::fixed << std::setprecision(2) << s;
  return t.str();
}

std::string ItemsText(const State& s) {
  // Each name brings its own leading space because the callers append the text straight after a
  // word. The word for an empty bar matches what the play script's items check compares with.
  std::string text;
  for (const ItemSlot& slot : s.Items()) text += " " + ItemName(slot.type);
  return text.empty() ? " none" : text;
}

// Every object the move showed, hid or destroyed (by a path that names one object only).
void ExpectChanges(std::ostream& w, const Model& model, const State& before, const State& after) {
  for (size_t id = 0; id < model.ObjectCount(); ++id) {
    const ObjId o = static_cast<ObjId>(id);
    // Compares the object's own flag, so showing a parent does not list its children. The line
    // itself states activity in the hierarchy: an object switched on under a hidden parent is
    // expected to be inactive.
    if (before.ActiveSelf(o) == after.ActiveSelf(o) && before.Exists(o) == after.Exists(o)) continue;
    if (!model.PathUnique(o)) continue;
    w << "expect " << (after.ActiveInHierarchy(o) ? "active " : "inactive ") << model.Path(o) << "\n";
  }
}

// The witness: the preamble, then each move as a player makes it, with what the model expects
// the real game to show after it.
std::string WitnessScript(const Model& model, const State& start, const std::vector<int>& path, const SolveOptions& o,
                          const std::string& title) {
  std::ostringstream w;
  w << "# " << title << "\n# Written by whisker-rooms --solve " << o.scene << (o.bonus ? " --bonus" : "")
    << "; each move is followed by what the model expects.\n";
  w << Preamble(o);
  w << "expect items" << ItemsText(start) << "\nexpect pieces " << start.Pieces() << "\n";
  State cur = start;
  for (size_t k = 0; k < path.size(); ++k) {
    const Action& a = model.actions[static_cast<size_t>(path[k])];
    State next = cur;
    StepLog log;
    std::string error;
    // The result is not tested because the search has already made this same move from this same
    // state and seen it settle. Stored states keep all their bits; only their keys are masked.
    Apply(model, a, next, log, error);
    w << "\n# move " << (k + 1) << ": " << Describe(model, a) << "\n";
    if (a.kind == Action::Kind::Solve) {
      w << "solve " << model.Path(a.target) << "\n";
    } else {
      if (a.needItem) w << "select " << ItemName(a.needItem) << "\n";
      w << "tap " << model.Path(a.target) << "\n";
    }
    // A move that waits 0.75 s for an animation and keeps the default settle time of 0.3 s gives
    // "wait 1.05".
    w << "wait " << Seconds(log.Seconds()) << "\n";
    // Cat pieces are left out: they go to the counter and not to a slot, and the script closes no
    // close-up for them.
    const bool barItem = std::any_of(log.itemsGiven.begin(), log.itemsGiven.end(), [](int32_t t) {
      return !ItemData::IsCatPiece(static_cast<ItemData::eTYPE_LIST>(t));
    });
    if (barItem && !model.itemWindowPath.empty() && !next.Cleared()) {
      // The pick-up close-up takes taps once its picture has faded.
      w << "wait-until active " << model.itemWindowPath << " 5\nwait 1.3\ntap " << model.itemWindowPath
        << "/Mask\nwait 0.5\n";
    }
    // After the clear, items and pieces are not compared. The script ends with the scene the move
    // leads to, or with the object changes when no scene was logged.
    if (next.Cleared()) {
      if (!log.endScene.empty()) {
        w << "expect scene " << log.endScene << "\n";
      } else {
        ExpectChanges(w, model, cur, next);
      }
      break;
    }
    w << "expect items" << ItemsText(next) << "\nexpect pieces " << next.Pieces() << "\n";
    ExpectChanges(w, model, cur, next);
    cur = std::move(next);
  }
  return w.str();
}

std::string ProgramPath(const SolveOptions& o) {
  if (!o.program.empty()) return o.program;
  std::error_code ec;
  // Without a given program, the running executable replays its own witnesses. The link is read
  // from /proc, and an empty result makes Replay report that it has no program.
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

// Replays a witness in a child process of the game program; "" when every line held.
std::string Replay(const SolveOptions& o, const fs::path& script, const fs::path& workDir) {
  const std::string program = ProgramPath(o);
  if (program.empty()) return "cannot find the game program to replay with";
  const fs::path data = workDir / (script.stem().string() + "-data");
  const fs::path logFile = workDir / (script.stem().string() + ".log");
  std::vector<std::string> args = {program, "--headless", "--play", script.string(), "--data-dir", data.string(),
                                   "--fresh-data", "--assets", Assets::Root()};
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which must stay unchanged until the child has been
  // started.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Error output joins standard output in the log file, so this has to come after descriptor 1 has
  // been opened.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return "cannot start " + program + " to replay";
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return "lost the replay process";
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  std::ifstream in(logFile);
  std::string line, last;
  while (std::getline(in, line)) {
    // Later matches overwrite earlier ones, so the last message in the log is reported.
    if (line.find(": expected") != std::string::npos || line.find("whisker-rooms:") != std::string::npos) last = line;
  }
  // A child ended by a signal has no exit status and shows as -1.
  if (last.empty()) last = "the replay ended with status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  return last;
}

// A check point made of parts ("C_N_K") is reached once all N parts are reported.
std::set<int> PointsFromParts(const std::set<std::string>& parts) {
  std::map<int, std::set<int>> seen;
  std::map<int, int> need;
  for (const std::string& p : parts) {
    int c = 0, n = 0, k = 0;
    // "7_3_1", "7_3_2" and "7_3_3" together reach point 7, while two of them do not. A text
    // without three numbers is ignored.
    if (std::sscanf(p.c_str(), "%d_%d_%d", &c, &n, &k) == 3) {
      seen[c].insert(k);
      need[c] = n;
    }
  }
  std::set<int> out;
  for (const auto& [c, ks] : seen) {
    if (static_cast<int>(ks.size()) >= need[c]) out.insert(c);
  }
  return out;
}

}  // namespace

// Returns 0 when the stage is proven winnable and no replay disagrees, 1 when the model, the
// search or a replay fails or dead ends exist, and 2 when the stage cannot be started at all.
int RunSolve(const SolveOptions& o, std::ostream& out) {
  const auto started = std::chrono::steady_clock::now();
  const std::string label = o.scene + (o.bonus ? " (bonus)" : "");
  std::vector<std::string> buildErrors;
  if (!SceneManager::LoadBuildList(&buildErrors)) {
    out << "solve " << label << ": " << (buildErrors.empty() ? "broken scene list" : buildErrors[0]) << "\n";
    return 2;
  }
  if (!SceneManager::SceneFileExists(o.scene)) {
    out << "solve: unknown scene '" << o.scene << "'\n";
    return 2;
  }
  // The solver's own run keeps its saved values apart; whatever store was open comes back after.
  struct PrefsBack {
    // The directory is noted before the solver opens its own store, and the destructor reopens it
    // on each way out of the function.
    std::string dir = Prefs::DataDir();
    ~PrefsBack() {
      if (!dir.empty()) Prefs::Open(dir);
    }
  } prefsBack;
  std::error_code ec;
  fs::path work = o.witnessDir.empty() ? fs::temp_directory_path() / ("wr-solve-" + std::to_string(::getpid()))
                                       : fs::path(o.witnessDir);
  fs::create_directories(work, ec);
  const std::string stem = o.scene + (o.bonus ? "_bonus" : "");
  const fs::path data = work / (stem + "-solver-data");
  // Values left by an earlier run in the same witness directory would change the first state.
  fs::remove_all(data, ec);
  if (!Prefs::Open(data.string())) {
    out << "solve " << label << ": cannot use the data directory " << data << "\n";
    return 2;
  }
  Prefs::DeleteAll();
  Prefs::Save();

  PlayScript preamble;
  std::string error;
  preamble.Parse(Preamble(o), "solver start", error);
  const std::string scene = preamble.TakeStartScene();
  preamble.ApplyLeadingPrefs();
  // A fixed seed gives each run the same random sequence while the stage starts.
  Random::Seed(1);
  Stage stage;
  // The rules read the live components once; the model keeps only what they read.
  {
    // The engine and its scene are gone at the end of this block, before the search begins.
    // Effects must therefore hold ids and plain values; component pointers in the model serve only
    // as map keys.
    Engine engine(std::make_unique<HeadlessBackend>());
    Screen::SetWindowSize(1080, 1920);
    Log::SetQuiet(true);
    const bool loaded = SceneManager::LoadNow(scene, false) && preamble.Run(engine) == 0;
    Log::SetQuiet(false);
    if (!loaded) {
      out << "solve " << label << ": the stage could not be started: " << preamble.Failure() << "\n";
      return 2;
    }
    BuildStage(engine.GetWorld(), stage);
  }
  const Model& model = stage.model;
  out << "solve " << label << ": " << model.ObjectCount() << " objects, " << model.actions.size() << " moves, "
      << model.watchers.size() + model.enableHooks.size() << " watchers\n";
  // Stops before the search, since an answer from a model with gaps would say nothing about the
  // stage.
  if (!stage.missingRules.empty() || !stage.errors.empty()) {
    for (const std::string& m : stage.missingRules) out << "  no solver rule for the component type " << m << "\n";
    for (const std::string& e : stage.errors) out << "  " << e << "\n";
    out << "result: FAILED (the model is incomplete)\n";
    return 1;
  }

  Search r;
  int rounds = 0;
  if (!Explore(stage.model, stage.start, o.maxStates, r, rounds)) {
    out << "  " << r.error << "\nresult: FAILED\n";
    return 1;
  }
  // Which states can still reach the clear: backwards from every cleared state.
  std::vector<bool> canWin(r.states.size(), false);
  std::vector<int> todo;
  int firstClear = -1;
  for (size_t i = 0; i < r.states.size(); ++i) {
    if (!r.states[i].Cleared()) continue;
    // States are stored in breadth-first order, so the first cleared one found is also among the
    // nearest to the start.
    if (firstClear < 0) firstClear = static_cast<int>(i);
    canWin[i] = true;
    todo.push_back(static_cast<int>(i));
  }
  while (!todo.empty()) {
    int s = todo.back();
    todo.pop_back();
    for (int p : r.preds[static_cast<size_t>(s)]) {
      if (!canWin[static_cast<size_t>(p)]) {
        // Marked before it is queued, so each state is queued once even when loops of moves lead
        // through it.
        canWin[static_cast<size_t>(p)] = true;
        todo.push_back(p);
      }
    }
  }
  size_t deadCount = 0;
  // Each way into the dead region: the move that leads from a winnable state into a dead one;
  // the shortest path of each, in breadth-first order.
  std::vector<int> deadEntries;
  std::set<int> entryMoves;
  for (size_t i = 0; i < r.states.size(); ++i) {
    if (canWin[i]) continue;
    ++deadCount;
    const int parent = r.parent[i];
    if (parent < 0 || !canWin[static_cast<size_t>(parent)]) continue;
    // One entry per move: if the same tap leads into the dead region from three states, only the
    // first is kept, and that has the shortest path of the three.
    if (entryMoves.insert(r.via[i]).second) deadEntries.push_back(static_cast<int>(i));
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  size_t keyBits = 0;
  for (uint64_t w : model.keyMask) keyBits += static_cast<size_t>(__builtin_popcountll(w));
  out << "  states: " << r.states.size() << " reachable, " << r.moves << " transitions (searched in " << std::fixed
      << std::setprecision(2) << seconds << " s";
  if (!model.keyMask.empty()) {
    out << "; " << keyBits << " of " << model.BitCount() << " state bits tell states apart, " << rounds << " rounds";
  }
  out << ")\n";

  bool failed = false;
  std::vector<std::string> reasons;
  struct Witness {
    std::string name, title;
    std::vector<int> path;
  };
  std::vector<Witness> witnesses;
  if (firstClear < 0) {
    out << "  clear: UNREACHABLE\n";
    failed = true;
    reasons.push_back("the clear is unreachable");
  } else {
    std::vector<int> path = PathTo(r, firstClear);
    out << "  clear: reachable in " << path.size() << " moves\n";
    witnesses.push_back({stem + "_win", "The shortest way to the clear of " + label, path});
  }
  // With no clear at all the start itself is dead, so the count is not zero and neither branch
  // prints; the clear's own line has said it already.
  if (deadCount == 0) {
    out << "  dead ends: none (every reachable state can still reach the clear)\n";
  } else if (firstClear >= 0) {
    out << "  dead ends: " << deadCount << " states, entered by " << deadEntries.size() << " different moves\n";
    constexpr size_t kMaxWitnesses = 8;
    for (size_t k = 0; k < deadEntries.size() && k < kMaxWitnesses; ++k) {
      const State& dead = r.states[static_cast<size_t>(deadEntries[k])];
      std::vector<int> path = PathTo(r, deadEntries[k]);
      out << "  dead end " << (k + 1) << ": " << path.size() << " moves, held then:" << ItemsText(dead) << ", pieces "
          << dead.Pieces() << "\n";
      for (int a : path) out << "    " << Describe(model, model.actions[static_cast<size_t>(a)]) << "\n";
      witnesses.push_back({stem + "_dead_end_" + std::to_string(k + 1), "A shortest way into a dead end of " + label, path});
    }
    failed = true;
    reasons.push_back("dead ends");
  }

  // What no path uses, in the variant being played (the other variant's parts stay inactive).
  auto live = [&r](ObjId root) { return r.liveRoots.count(root) > 0; };
  auto anyLive = [&live](const std::set<ObjId>& roots) { return std::any_of(roots.begin(), roots.end(), live); };
  std::vector<std::string> neverPossible, neverChanges;
  for (size_t a = 0; a < model.actions.size(); ++a) {
    const Action& action = model.actions[a];
    // Refused taps are left out because they are expected to change nothing.
    if (action.refusal || !live(model.Root(action.target))) continue;
    if (!r.enabled[a]) {
      neverPossible.push_back(Describe(model, action));
    } else if (!r.changed[a]) {
      neverChanges.push_back(Describe(model, action));
    }
  }
  auto list = [&out](const std::string& what, const std::vector<std::string>& items) {
    if (items.empty()) {
      out << "  " << what << ": none\n";
      return;
    }
    out << "  " << what << ": " << items.size() << "\n";
    for (const std::string& i : items) out << "    " << i << "\n";
  };
  list("moves no path can make", neverPossible);
  list("moves that change nothing", neverChanges);
  std::vector<std::string> itemsUnused;
  for (const auto& [t, roots] : model.givenItems) {
    if (ItemData::IsCatPiece(static_cast<ItemData::eTYPE_LIST>(t)) || !anyLive(roots)) continue;
    // Held means present in the bar in some reachable state, so an item that is given but never
    // taken up by the bar is listed here.
    if (!r.held.count(t)) {
      itemsUnused.push_back(ItemName(t) + " (never held)");
    } else if (!r.used.count(t)) {
      itemsUnused.push_back(ItemName(t) + " (held, never used)");
    }
  }
  for (int32_t t : r.held) {
    // Items no rule gives can only have been in the bar from the start, so the loop above has not
    // covered them.
    if (!model.givenItems.count(t) && !r.used.count(t)) itemsUnused.push_back(ItemName(t) + " (held at the start, never used)");
  }
  list("items no path uses", itemsUnused);
  std::set<int> reported = r.points;
  for (int p : PointsFromParts(r.parts)) reported.insert(p);
  std::vector<std::string> pointsMissing;
  for (const auto& [p, roots] : model.authoredPoints) {
    if (anyLive(roots) && !reported.count(p)) pointsMissing.push_back(std::to_string(p));
  }
  list("check points no path reports", pointsMissing);
  std::vector<std::string> viewsMissing;
  for (ObjId v : model.views) {
    if (live(model.Root(v)) && !r.viewsSeen.count(v)) viewsMissing.push_back(model.Path(v));
  }
  list("views no path reaches", viewsMissing);

  for (const Witness& w : witnesses) {
    const fs::path file = work / (w.name + ".play");
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the replay opens it.
    std::ofstream(file) << WitnessScript(model, stage.start, w.path, o, w.title);
    out << "  witness " << file.string();
    if (!o.replay) {
      out << " (not replayed)\n";
      continue;
    }
    std::string disagreement = Replay(o, file, work);
    if (disagreement.empty()) {
      out << ": replayed, the game agrees with the model\n";
    } else {
      out << ": REPLAY DISAGREES WITH THE MODEL (a solver fault): " << disagreement << "\n";
      // A disagreement fails the stage even when the search found no dead end, because the proof
      // is only as good as the model.
      failed = true;
      reasons.push_back("a replay disagrees with the model");
    }
  }
  const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::string why;
  // Two reasons read "FAILED: dead ends, a replay disagrees with the model".
  for (const std::string& reason : reasons) why += (why.empty() ? ": " : ", ") + reason;
  out << "result: " << (failed ? "FAILED" + why : "proven winnable from every reachable state") << " (" << std::fixed
      << std::setprecision(2) << total << " s)\n";
  return failed ? 1 : 0;
}

}  // namespace wr::solve
