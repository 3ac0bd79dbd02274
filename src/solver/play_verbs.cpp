// Play script lines the stage solver's witnesses use, for what the engine layer cannot see:
//   select ITEM            select the held item of this type (a real tap on its icon, paging the
//                          bar first when it lies on the other page); nothing when it is selected
//   solve PATH             the puzzle on PATH counts as answered (its answer is not replayed)
//   expect items A B ...   the held items in slot order, by type name ("none": the bar is empty)
//   expect pieces N        the cat pieces collected

#include <sstream>

#include "inventory/item_data.h"
#include "inventory/item_manager.h"
#include "platform/play_script.h"
#include "platform/reflection.h"
#include "platform/world.h"
#include "solver/model.h"
#include "solver/solve_rule.h"

namespace wr::solve {
namespace {

Ref<ItemManager> Bar() {
  World* world = World::CurrentOrNull();
  return world ? world->FindObjectOfType<ItemManager>() : Ref<ItemManager>();
}

std::string HeldText(const ItemManager& bar) {
  std::string text;
  for (const Ref<ItemData>& icon : bar.m_ItemArray) {
    if (icon) text += (text.empty() ? "" : " ") + ItemName(icon->m_Type);
  }
  return text.empty() ? "none" : text;
}

std::string Select(PlayScript& script, Engine& engine, const std::vector<std::string>& args) {
  Ref<ItemManager> bar = Bar();
  if (!bar) return "expected an item bar to select " + args[0] + " in but saw none";
  const int32_t type = ItemByName(args[0]);
  int slot = -1;
  for (size_t i = 0; i < bar->m_ItemArray.size(); ++i) {
    if (bar->m_ItemArray[i] && bar->m_ItemArray[i]->m_Type == type) {
      slot = static_cast<int>(i);
      break;
    }
  }
  if (slot < 0) return "expected " + args[0] + " held but saw " + HeldText(*bar);
  Ref<ItemData> icon = bar->m_ItemArray[static_cast<size_t>(slot)];
  if (bar->m_SelectItem == icon) return "";
  const bool otherPage = (slot >= ItemManager::PAGE_ITEM_MAX) != (bar->PageNo() == 1);
  if (otherPage) {
    Ref<GameObject> arrow = slot >= ItemManager::PAGE_ITEM_MAX ? bar->m_ArrowNext : bar->m_ArrowBack;
    if (!arrow) return "expected a page arrow to reach " + args[0] + " but saw none";
    if (std::string f = script.TapObject(engine, World::PathOf(*arrow)); !f.empty()) return f;
    if (!script.Wait(engine, 0.6f)) return "expected the game to keep running but it stopped";
  }
  if (std::string f = script.TapObject(engine, World::PathOf(icon->Owner())); !f.empty()) return f;
  if (!script.Wait(engine, 0.2f)) return "expected the game to keep running but it stopped";
  if (!(bar->m_SelectItem == icon)) return "expected " + args[0] + " selected after a tap on its icon but saw it not";
  return "";
}

std::string Solve(PlayScript& /*script*/, Engine& /*engine*/, const std::vector<std::string>& args) {
  Ref<GameObject> target = PlayScript::FindPath(args[0]);
  if (!target) return "expected " + args[0] + " to exist but saw no such object";
  for (const auto& component : target->Components()) {
    // The type itself, then its bases (a few levels at most).
    const TypeInfo* type = Registry::Get().Of(*component);
    for (int depth = 0; type && depth < 8; ++depth) {
      if (const auto* force = Rules::Get().FindForcer(type->name)) {
        (*force)(*component);
        return "";
      }
      const TypeInfo* base = type->base == typeid(void) ? nullptr : Registry::Get().Find(type->base);
      if (base == type) break;
      type = base;
    }
  }
  return "expected a puzzle on " + args[0] + " but saw none that can be solved";
}

std::string ExpectItems(PlayScript&, Engine&, const std::vector<std::string>& args) {
  Ref<ItemManager> bar = Bar();
  if (!bar) return "expected an item bar but saw none";
  std::string want;
  for (const std::string& a : args) want += (want.empty() ? "" : " ") + a;
  std::string seen = HeldText(*bar);
  if (want == seen) return "";
  return "expected items " + want + " but saw " + seen;
}

std::string ExpectPieces(PlayScript&, Engine&, const std::vector<std::string>& args) {
  Ref<ItemManager> bar = Bar();
  if (!bar) return "expected an item bar but saw none";
  const int seen = bar->GetCatNum();
  if (std::to_string(seen) == args[0]) return "";
  return "expected pieces " + args[0] + " but saw " + std::to_string(seen);
}

struct RegisterVerbs {
  RegisterVerbs() {
    PlayScript::AddVerb("select", 1, 1, Select);
    PlayScript::AddVerb("solve", 1, 1, Solve);
    PlayScript::AddExpectation("items", 1, ItemManager::ITEM_MAX, ExpectItems);
    PlayScript::AddExpectation("pieces", 1, 1, ExpectPieces);
  }
};
const RegisterVerbs g_RegisterVerbs;

}  // namespace
}  // namespace wr::solve
