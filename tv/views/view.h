// TView, the base of everything shown on the screen: a rectangle in its owner group with
// state and option flags, event handling, colours mapped through the owner chain, drawing
// through a clip rectangle, cursor, dragging and the program's global command set.
//
// Drawing is by repainting: DrawView() only marks the screen as needing a repaint; the
// program then paints the whole view tree back to front, calling each view's Draw, whose
// Write* calls go to the screen image through the view's clip rectangle.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "tv/terminal/draw_buffer.h"
#include "tv/views/command_set.h"
#include "tv/views/commands.h"
#include "tv/views/event.h"
#include "tv/views/geometry.h"
#include "tv/views/palette.h"

namespace tv {

class TGroup;

// State flags (TView::state).
inline constexpr uint16_t sfVisible = 0x0001;
inline constexpr uint16_t sfCursorVis = 0x0002;
inline constexpr uint16_t sfCursorIns = 0x0004;
inline constexpr uint16_t sfShadow = 0x0008;
inline constexpr uint16_t sfActive = 0x0010;
inline constexpr uint16_t sfSelected = 0x0020;
inline constexpr uint16_t sfFocused = 0x0040;
inline constexpr uint16_t sfDragging = 0x0080;
inline constexpr uint16_t sfDisabled = 0x0100;
inline constexpr uint16_t sfModal = 0x0200;
inline constexpr uint16_t sfDefault = 0x0400;
inline constexpr uint16_t sfExposed = 0x0800;

// Option flags (TView::options).
inline constexpr uint16_t ofSelectable = 0x0001;
inline constexpr uint16_t ofTopSelect = 0x0002;
inline constexpr uint16_t ofFirstClick = 0x0004;
inline constexpr uint16_t ofFramed = 0x0008;
inline constexpr uint16_t ofPreProcess = 0x0010;
inline constexpr uint16_t ofPostProcess = 0x0020;
inline constexpr uint16_t ofBuffered = 0x0040;
inline constexpr uint16_t ofTileable = 0x0080;
inline constexpr uint16_t ofCenterX = 0x0100;
inline constexpr uint16_t ofCenterY = 0x0200;
inline constexpr uint16_t ofCentered = ofCenterX | ofCenterY;
inline constexpr uint16_t ofValidate = 0x0400;

// Grow modes (TView::growMode): which edges follow a change of the owner's size.
inline constexpr uint8_t gfGrowLoX = 0x01;
inline constexpr uint8_t gfGrowLoY = 0x02;
inline constexpr uint8_t gfGrowHiX = 0x04;
inline constexpr uint8_t gfGrowHiY = 0x08;
inline constexpr uint8_t gfGrowAll = 0x0F;
inline constexpr uint8_t gfGrowRel = 0x10;

// Drag modes (TView::dragMode and DragView).
inline constexpr uint8_t dmDragMove = 0x01;
inline constexpr uint8_t dmDragGrow = 0x02;
inline constexpr uint8_t dmLimitLoX = 0x10;
inline constexpr uint8_t dmLimitLoY = 0x20;
inline constexpr uint8_t dmLimitHiX = 0x40;
inline constexpr uint8_t dmLimitHiY = 0x80;
inline constexpr uint8_t dmLimitAll = dmLimitLoX | dmLimitLoY | dmLimitHiX | dmLimitHiY;

// The attribute of a colour index that no palette maps (blinking white on red).
inline constexpr uint8_t errorAttr = 0xCF;

// Shadows of views with sfShadow: the strip offset by ShadowSize to the right and below,
// its cells turned to ShadowAttr with their characters kept.
inline TPoint ShadowSize{2, 1};
inline uint8_t ShadowAttr = 0x08;

class TView {
 public:
  enum phaseType { phFocused, phPreProcess, phPostProcess };
  enum selectMode { normalSelect, enterSelect, leaveSelect };

  explicit TView(const TRect& bounds);
  virtual ~TView();
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  // Geometry. Bounds are relative to the owner; the extent is (0,0)-(size).
  TRect GetBounds() const;
  TRect GetExtent() const;
  // The part of the extent that is visible through every owner (local coordinates).
  TRect GetClipRect() const;
  // The same part in screen coordinates.
  TRect GlobalClip() const;
  void SetBounds(const TRect& bounds);
  virtual void ChangeBounds(const TRect& bounds);
  // Moves and sizes the view to `bounds`, kept within SizeLimits.
  void Locate(TRect bounds);
  void MoveTo(int x, int y);
  void GrowTo(int x, int y);
  // The bounds the view takes when its owner's size has changed by `delta` since the view was
  // last placed: the grow modes applied to the bounds it was placed at, a size that grows
  // kept within SizeLimits (the minimum winning over an owner too small for it), and the
  // view moved inside its owner as far as it fits.
  virtual void CalcBounds(TRect& bounds, TPoint delta);
  // Lays the view out again after its owner changed size from `oldOwnerSize`. The layout
  // starts every time from where the view was last placed (by anything but its owner's
  // resizing), so sizes and places that a tiny owner forced come back when it grows again.
  void FollowOwnerResize(TPoint oldOwnerSize);
  virtual void SizeLimits(TPoint& min, TPoint& max);
  TPoint MakeGlobal(TPoint local) const;
  TPoint MakeLocal(TPoint global) const;
  bool MouseInView(TPoint globalMouse) const;
  bool ContainsMouse(const TEvent& event) const;
  // Moves (dmDragMove) or sizes (dmDragGrow) the view with the mouse while a button is held
  // (event is the evMouseDown), or with the keyboard otherwise: arrows move, Shift+arrows
  // size, Enter keeps the new place, Esc restores the old one.
  void DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

  // Drawing.
  virtual void Draw();
  // True when Draw writes every cell of the view, so that nothing behind it shows through: a
  // repaint passes over what it covers.
  virtual bool Opaque() const { return false; }
  // The view as a group of views, or null (asked for every view of every repaint).
  virtual TGroup* AsGroup() { return nullptr; }
  // Marks the view as needing a repaint (nothing happens when it is not shown).
  void DrawView();
  // Marks only a part of the view (local coordinates) as needing a repaint.
  void DrawPart(const TRect& part);
  // While painting: whether a part of the view (local coordinates) lies in the areas being
  // painted, so that Draw may leave the rest undrawn. True when nothing is being painted.
  bool Painted(const TRect& part) const;
  bool Exposed() const;
  void Hide();
  void Show();
  // Write* take local coordinates and colour indices of this view's palette, except
  // WriteBuf/WriteLine, which copy cells with their attributes.
  void WriteBuf(int x, int y, int width, int height, std::span<const Cell> cells);
  void WriteBuf(int x, int y, int width, int height, const TDrawBuffer& buffer);
  // `buffer` written on each of `height` rows.
  void WriteLine(int x, int y, int width, int height, const TDrawBuffer& buffer);
  void WriteChar(int x, int y, uint8_t c, uint8_t color, int count);
  void WriteStr(int x, int y, std::string_view text, uint8_t color);

  // Colours.
  virtual TPalette GetPalette() const;
  // Maps a colour index of this view's palette to a PC attribute through the owner chain.
  uint8_t MapColor(uint8_t index) const;
  // Maps both bytes of a colour pair (high byte 0 stays 0).
  uint16_t GetColor(uint16_t colorPair) const;

  // Cursor (local coordinates); shown when the view is focused and sfCursorVis is set.
  void SetCursor(int x, int y);
  void ShowCursor();
  void HideCursor();
  void BlockCursor();
  void NormalCursor();

  // Events.
  virtual void HandleEvent(TEvent& event);
  void ClearEvent(TEvent& event);
  virtual void GetEvent(TEvent& event);
  virtual void PutEvent(TEvent& event);
  bool EventAvail();
  // Waits for a key press.
  void KeyEvent(TEvent& event);
  // Waits for an event of `mask` or the release of the mouse button; false on the release.
  bool MouseEvent(TEvent& event, uint16_t mask);

  // State and focus.
  virtual void SetState(uint16_t aState, bool enable);
  bool GetState(uint16_t aState) const { return (state & aState) == aState; }
  void Select();
  // Selects the view; false when the view that had the focus refused to give it up.
  bool Focus();
  void MakeFirst();
  // Moves the view in front of `target` in its owner's Z order (to the back when null).
  void PutInFrontOf(TView* target);
  // The view behind this one (circular) and in front of it (circular).
  TView* Next() const;
  TView* Prev() const;
  // The same without wrapping: null past the rearmost / frontmost view.
  TView* NextView() const;
  TView* PrevView() const;
  // The innermost modal view.
  TView* TopView();
  TGroup* Owner() const { return owner; }

  // Modal use.
  virtual uint16_t Execute();
  virtual void EndModal(uint16_t command);
  virtual bool Valid(uint16_t command);

  // Data of dialogs: a record of DataSize() bytes per control.
  virtual size_t DataSize();
  virtual void GetData(std::span<uint8_t> record);
  virtual void SetData(std::span<const uint8_t> record);

  virtual uint16_t GetHelpCtx();

  // The program's global command set.
  static bool CommandEnabled(uint16_t command);
  static void EnableCommand(uint16_t command);
  static void DisableCommand(uint16_t command);
  static void EnableCommands(const TCommandSet& commands);
  static void DisableCommands(const TCommandSet& commands);
  static void GetCommands(TCommandSet& commands);
  static void SetCommands(const TCommandSet& commands);
  // Resets the global set to its initial state: all enabled but the window commands.
  static void ResetCommands();

  TGroup* owner = nullptr;
  TPoint origin;
  TPoint size;
  TPoint cursor;
  uint8_t growMode = 0;
  uint8_t dragMode = dmLimitLoY;
  uint16_t helpCtx = hcNoContext;
  uint16_t state = sfVisible;
  uint16_t options = 0;
  uint16_t eventMask = evMouseDown | evKeyDown | evCommand;

  static TCommandSet curCommandSet;
  // Set when the global command set changed; the program broadcasts cmCommandSetChanged at
  // its next idle and clears it.
  static bool commandSetChanged;
  // The modal view ExecView is running, when a view needs it before its owner chain is set.
  static TView* theTopView;

 private:
  // `part` (local coordinates) on the screen, within the view's clip.
  TRect GlobalPart(const TRect& part) const;
  // The view's screen origin and clip, worked out once per paint pass: nothing moves while
  // the views paint, and each writes many lines through them.
  struct ScreenPlace {
    TPoint origin;
    TRect clip;
  };
  const ScreenPlace& PlaceOnScreen() const;
  mutable ScreenPlace screenPlace_;
  mutable uint64_t screenPlacePass_ = 0;
  // Where the view was last placed, and its owner's size then (unknown until the first resize
  // of the owner after the placing; the owner's size before that resize is used).
  TRect placedBounds_;
  TPoint placedOwnerSize_;
  bool placed_ = false;
  void MoveGrow(TPoint p, TPoint s, const TRect& limits, TPoint minSize, TPoint maxSize,
                uint8_t mode);
};

// Sends an event to `receiver`; returns the infoPtr the handler left when it handled the
// event (ClearEvent sets it to the handler), null when nobody handled it.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr);

// Removes a view from its owner and deletes it.
void Destroy(TView* view);

}  // namespace tv
