#pragma once
// ItemManager: the item bar of a stage. Ten slots, five visible at a time; adopts clones of
// picked-up item templates in pick-up order, keeps one selection, consumes uses, hands cat pieces
// to the cat-piece display, and scrolls the strip (animated by the page arrows, or dragged).
//
// The geometry fields are world units of the portrait camera (view size 5); the bar is laid out
// so that the icon strip's local and world x coincide.

#include <cstdint>
#include <vector>

#include "inventory/item_data.h"
#include "platform/component.h"
#include "platform/curve.h"
#include "platform/game_object.h"
#include "platform/types.h"

namespace wr {

class CatPieceManager;
class InputGame;
class ItemWindow;
class LaterPictures;

class ItemManager : public Component {
 public:
  static constexpr int PAGE_ITEM_MAX = 5;
  static constexpr int ITEM_MAX = 10;
  // Slot anchors are found by this part of their name.
  static constexpr const char* SLOT_ANCHOR_NAME = "prf_if_bg_icon_no_";

  enum class eSCROLL_LIST { NONE = 0, START_L, START_R, WAIT, END, MAX };
  enum class eSCROLL_TYPE_LIST { DIRECT_L = 0, DIRECT_R, LEFT, RIGHT, MAX };

  // Authored.
  Ref<GameObject> m_SelCursolTemplate;  // without it nothing can be selected
  Ref<GameObject> m_PieceGetEffect;     // carries a PieceGetEvent
  Ref<ItemWindow> m_ItemWindow;
  Ref<GameObject> m_ArrowNext;
  Ref<GameObject> m_ArrowBack;
  Ref<GameObject> m_ScrollObject;      // the strip's background
  Ref<GameObject> m_ScrollIconObject;  // holds the slot anchors and the icons
  AnimationCurve m_ScrollCurve;
  Ref<GameObject> m_PressTemplate;  // press indicator while a hold is timed
  float m_ScrollWidth = 7.8f;       // background travel for five slots
  float m_ScrollIconWidth = 4.0f;   // icon strip travel for five slots
  float m_MoveTime = 0.1f;          // animated scroll seconds per slot
  float m_ScrollStart = 3.9f;       // background local x at the left end
  float m_ScrollIconStart = 1.75f;  // icon strip x at the left end
  // A drag starts only from a touch strictly inside this world rectangle.
  float m_DragAreaLeft = -2.8f;
  float m_DragAreaRight = 2.8f;
  float m_DragAreaBottom = -5.0f;
  float m_DragAreaTop = -3.8f;
  // World x the finger must travel before a drag cancels the selection and taps.
  float m_DragThreshold = 0.75f;

  // The slots: held icons fill 0..n-1 in pick-up order; empty slots hold no reference.
  std::vector<Ref<ItemData>> m_ItemArray = std::vector<Ref<ItemData>>(ITEM_MAX);
  // The selected icon, or empty. Read directly by stage objects and puzzles.
  Ref<ItemData> m_SelectItem;

  // ---- used by other components
  // Adopts a clone of the template `data`; isDirect suppresses the pick-up close-up.
  void AddItem(const Ref<ItemData>& data, bool isDirect);
  // What adopting the template `data` shows: its icon in a slot, its pick-up picture and close-up
  // in the item window (a cat piece: the piece effect).
  void AddPicturesOf(const Ref<ItemData>& data, LaterPictures& pictures) const;
  // Consumes one use of `data` if it is the selected icon; removes it when its uses run out.
  void UseItem(const Ref<ItemData>& data);
  Ref<ItemData> GetSelect() const { return m_SelectItem; }
  bool IsDetailWindow(const Ref<ItemData>& data) const;
  void ShowSelectItemDetail();
  void CloseDetailWIndow();
  // Selects `data`, or deselects it when it is the selected icon.
  void SelectItem(const Ref<ItemData>& data);
  void PressItemEvent(bool isPress);
  // Two pages only: moveNum <= 0 from page 0 (or any sum <= 0) is the left end, else the right.
  void ChangePage(int moveNum);

  void SetPieceMax(int num);
  void SetPieceNumMax();
  int GetCatNum() const;
  bool IsGetAllCatPiece() const;
  bool IsGetLast1CatPiece() const;

  // Input adapter callbacks.
  void OnInputDown();
  void OnInputDrag();
  void OnInputUp();

  // Development: clear the selection and scroll to the right (Test) or left (Test2) end.
  void Test();
  void Test2();

  int GetBlankItemDataIndex() const;
  int GetItemDataNum() const;

  // ---- state, for other components and tests
  eSCROLL_LIST ScrollStep() const { return m_eScrollStep; }
  int PageNo() const { return m_PageNo; }
  bool IsDrag() const { return m_IsDrag; }
  Ref<GameObject> SelCursol() const { return m_SelCursol; }
  Ref<GameObject> PressIcon() const { return m_PressIcon; }
  Ref<CatPieceManager> GetCatPieceManager() const { return m_CatPieceManager; }
  const std::vector<Ref<Transform>>& PosList() const { return m_PosList; }

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void SortPos();
  void DelCursol();
  void SetPage();
  void SetScroll(eSCROLL_TYPE_LIST type);
  void UpdateScroll();
  void SetIconPos(float posX);
  void AdjustIconPos();
  void SetArrowActive(const Ref<GameObject>& arrow, bool active);
  void MoveAnchorY(const Ref<ItemData>& icon, float dy);
  Ref<Transform> AnchorOf(const Ref<ItemData>& icon) const;
  float SlotIconStep() const { return m_ScrollIconWidth / PAGE_ITEM_MAX; }
  float SlotBGStep() const { return m_ScrollWidth / PAGE_ITEM_MAX; }
  float RightEndIconX() const;
  Ref<InputGame> FindInputGame() const;

  eSCROLL_LIST m_eScrollStep = eSCROLL_LIST::NONE;
  Ref<GameObject> m_PressIcon;
  Ref<GameObject> m_SelCursol;
  Ref<CatPieceManager> m_CatPieceManager;
  int m_PageNo = 0;
  std::vector<Ref<Transform>> m_PosList;
  float m_ScrollTime = 0;
  float m_ScrollEndTime = 0;
  Vector3 m_StartPos;
  Vector3 m_EndPos;
  Vector3 m_IconStartPos;
  Vector3 m_IconEndPos;
  Ref<InputGame> m_InputGame;
  float m_StartPosX = 0;
  bool m_IsDrag = false;
  float m_DisXScrollBG = 0;
};

}  // namespace wr
