/*
 * Builds the open list out of scene objects on demand and tears it down on closing. Show creates
 * the blocker, list, viewport, items and, for long content, a scrollbar, then activates the
 * finished pieces. `_list` doubles as the open flag, and Hide resets it together with the blocker
 * and items. Value changes by click or key pass through Set, which clamps, updates the caption and
 * then notifies. While the list is open, key moves shift the event system's selection among the
 * items and leave the value alone.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/SelectionNavigator.h"

namespace Engine {

namespace {
// The blocker and the list sort above every ordinary canvas.
constexpr int kBlockerOrder = 30000;
// One above the blocker, so the items get a tap before the blocker does.
constexpr int kListOrder = 30001;
constexpr float kScrollbarWidth = 14;

RectTransform& Box(SceneObject& o, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) rt = &o.AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return *rt;
}

Image& AddImage(SceneObject& o, const Color& color, bool raycast = true) {
    auto& image = o.AddComponent<Image>();
    image.color = color;
    image.raycastTarget = raycast;
    return image;
}
}  // namespace

// No options must be handled first: the upper bound would be -1, and std::clamp needs low <= high.
int Dropdown::Clamp(int value) const {
    if (options.empty()) return 0;
    return std::clamp(value, 0, int(options.size()) - 1);
}

// The comparison uses the clamped value: with 3 options and value 2, setting 7 gives 2 again and
// fires nothing. Value and caption are updated before the event, so listeners see the new state.
void Dropdown::Set(int value, bool notify) {
    value = Clamp(value);
    if (value == _value) return;
    _value = value;
    RefreshShownValue();
    if (notify) OnValueChanged.Invoke(_value);
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& captions) {
    for (const auto& c : captions) options.push_back({c, {}});
    RefreshShownValue();
}

// Resets the value without firing OnValueChanged.
void Dropdown::ClearOptions() {
    options.clear();
    _value = 0;
    RefreshShownValue();
}

// Clamps only for display and leaves `_value` as it is, because `options` is public and may have
// shrunk. With no options the caption text is emptied and the image disabled.
void Dropdown::RefreshShownValue() {
    const DropdownOption* shown = options.empty() ? nullptr : &options[std::size_t(Clamp(_value))];
    if (TextGraphic* caption = captionText.Get()) caption->SetText(shown ? shown->text : std::string());
    if (Image* image = captionImage.Get()) {
        image->sprite = shown ? shown->image : std::string();
        image->SetEnabled(shown && !shown->image.empty());
    }
}

SceneObject* Dropdown::Item(int index) const {
    if (index < 0 || std::size_t(index) >= _items.size()) return nullptr;
    return _items[std::size_t(index)].Get();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (IsExpanded()) Hide();
    else Show();
}

TextGraphic& Dropdown::AddLabel(SceneObject& object) { return object.AddComponent<TextLabel>(); }

TextGraphic& RichTextDropdown::AddLabel(SceneObject& object) { return object.AddComponent<RichTextLabel>(); }

void Dropdown::Show() {
    if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable() || options.empty()) return;
    SceneObject& self = GetSceneObject();
    Scene* scene = self.GetScene();
    const Canvas* canvas = GetComponentInParent<Canvas>();
    if (!scene || !canvas) return;
    // The blocker hangs from the root canvas, so that stretching to its parent covers the root's
    // whole box and not just a nested canvas.
    SceneObject& root = const_cast<Canvas&>(canvas->RootCanvas()).GetSceneObject();

    SceneObject& blocker = CreateBlocker(*scene, root);
    const float contentHeight = itemHeight * float(options.size());
    // At least one row stays visible even if maxListHeight is smaller than a row. With the
    // defaults, 4 options need 256 and fit; 10 need 640, so the list is 384 high and scrolls.
    const float listHeight = std::min(contentHeight, std::max(itemHeight, maxListHeight));
    const bool scrolls = contentHeight > listHeight;
    SceneObject& list = CreateList(*scene, *canvas, listHeight);
    auto& view = *list.GetComponent<ScrollView>();
    SceneObject& content = CreateViewport(*scene, list, view, contentHeight, scrolls);
    CreateItems(*scene, content);
    if (scrolls) CreateScrollbar(*scene, list, view);

    _list = &list;
    _listHeight = listHeight;
    _contentHeight = contentHeight;
    list.SetActive(true);
    blocker.SetActive(true);
    if (scrolls) {
        // Open with the chosen option at the top, as far as the list goes.
        const float range = contentHeight - listHeight;
        // Position 1 is the top and 0 the bottom. For 10 default rows the range is 256: value 3
        // gives 1 - 192/256 = 0.25, while value 8 would pass the end and is clamped to 0.
        view.SetVerticalNormalizedPosition(1 - std::clamp(itemHeight * float(_value) / range, 0.0f, 1.0f));
    }
}

// Behind the list, over everything else: a tap there closes the list.
SceneObject& Dropdown::CreateBlocker(Scene& scene, SceneObject& root) {
    SceneObject& blocker = scene.CreateObject("Dropdown Blocker", &root.GetTransform());
    blocker.SetActive(false);
    blocker.AddComponent<RectTransform>().StretchToParent();
    auto& blockerCanvas = blocker.AddComponent<Canvas>();
    blockerCanvas.overrideSorting = true;
    blockerCanvas.sortingOrder = kBlockerOrder;
    // Invisible, but still a raycast target, which is what lets the blocker catch taps.
    AddImage(blocker, Color::Clear());
    blocker.AddComponent<Button>().OnClick.AddListener([this] { Hide(); });
    _blocker = &blocker;
    return blocker;
}

// The list's own canvas and scroll view: below the control, or above it when
// the screen has no room below.
SceneObject& Dropdown::CreateList(Scene& scene, const Canvas& canvas, float listHeight) {
    const RectTransform& own = *GetComponent<RectTransform>();
    const Rect ownRect = own.WorldRect();
    // The lower bound keeps a local scale of 0 from dividing by zero.
    const float scale = own.Layout().scale.y / std::max(1e-6f, GetTransform().LocalScale().y);
    const Rect screen = canvas.RootCanvas().RootLayout().rect;
    // Y grows upward. Below is chosen if the list fits there, or if it fits above neither. With a
    // 720 high screen, a 60 high control and a 384 high list at scale 1, a bottom edge at 200
    // opens above (644 <= 720), but one at 300 opens below (744 > 720).
    const bool below = ownRect.y - listHeight * scale >= screen.y || ownRect.y + ownRect.height + listHeight * scale > screen.y + screen.height;

    SceneObject& list = scene.CreateObject("Dropdown List", &GetTransform());
    list.SetActive(false);
    // The list's top edge hangs from the control's bottom edge; stretched anchors with no extra
    // width give it the control's width.
    if (below) Box(list, {0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {0, listHeight});
    else Box(list, {0, 1}, {1, 1}, {0.5f, 0}, {0, 0}, {0, listHeight});
    auto& listCanvas = list.AddComponent<Canvas>();
    listCanvas.overrideSorting = true;
    listCanvas.sortingOrder = kListOrder;
    AddImage(list, listColor);
    list.AddComponent<ScrollView>();
    return list;
}

// The masked viewport beside the scrollbar's room, and the content that scrolls in it.
SceneObject& Dropdown::CreateViewport(Scene& scene, SceneObject& list, ScrollView& view, float contentHeight, bool scrolls) {
    SceneObject& viewport = scene.CreateObject("Viewport", &list.GetTransform());
    // The left pivot makes the lost width come off the right side, where the scrollbar goes.
    auto& viewportBox = Box(viewport, {0, 0}, {1, 1}, {0, 1}, {0, 0}, {scrolls ? -kScrollbarWidth : 0, 0});
    viewport.AddComponent<RectMask>();
    SceneObject& content = scene.CreateObject("Content", &viewport.GetTransform());
    auto& contentBox = Box(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, contentHeight});
    view.viewport = &viewportBox;
    view.content = &contentBox;
    view.horizontal = false;
    view.vertical = true;
    return content;
}

// One button per option: its image, if it has one, then its caption.
void Dropdown::CreateItems(Scene& scene, SceneObject& content) {
    _items.clear();
    for (int i = 0; i < int(options.size()); ++i) {
        const DropdownOption& option = options[std::size_t(i)];
        SceneObject& item = scene.CreateObject("Item " + std::to_string(i), &content.GetTransform());
        // Each row is inset by 2 on every side. At height 64, row 1 spans -66 to -126 and row 2
        // starts at -130, a gap of 4.
        Box(item, {0, 1}, {1, 1}, {0.5f, 1}, {0, -itemHeight * float(i) - 2}, {-4, itemHeight - 4});
        AddImage(item, i == _value ? chosenItemColor : itemColor);
        item.AddComponent<Button>().OnClick.AddListener([this, i] { Choose(i); });
        item.AddComponent<SelectedTint>().selectedColor = selectedItemColor;
        float textLeft = 16;
        if (!option.image.empty()) {
            SceneObject& picture = scene.CreateObject("Image", &item.GetTransform());
            const float side = itemHeight * 0.7f;
            Box(picture, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {12, 0}, {side, side});
            AddImage(picture, Color::White(), false).sprite = option.image;
            textLeft = 24 + side;
        }
        SceneObject& labelObject = scene.CreateObject("Label", &item.GetTransform());
        // Leaves textLeft free on the left and 8 on the right. For textLeft 16 the label is 24
        // narrower and its centre moves 4 right, giving margins of 12 + 4 and 12 - 4.
        Box(labelObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {(textLeft - 8) * 0.5f, 0}, {-(textLeft + 8), 0});
        TextGraphic& label = AddLabel(labelObject);
        label.SetText(option.text);
        label.fontSize = fontSize;
        label.alignment = TextAnchor::MiddleLeft;
        label.color = textColor;
        label.raycastTarget = false;
        _items.emplace_back(&item);
    }
}

void Dropdown::CreateScrollbar(Scene& scene, SceneObject& list, ScrollView& view) {
    SceneObject& bar = scene.CreateObject("Scrollbar", &list.GetTransform());
    Box(bar, {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {kScrollbarWidth, 0});
    AddImage(bar, {0, 0, 0, 0.35f});
    auto& scrollbar = bar.AddComponent<Scrollbar>();
    scrollbar.direction = SlideDirection::BottomToTop;
    SceneObject& handle = scene.CreateObject("Handle", &bar.GetTransform());
    auto& handleBox = Box(handle, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    AddImage(handle, {0.8f, 0.8f, 0.85f, 0.9f});
    scrollbar.handleRect = &handleBox;
    view.verticalScrollbar = &scrollbar;
}

// Does nothing harmful when no list is open, so OnDisable can call it unconditionally. The
// selection must be handed back before `_items` is cleared, as the items are what it is compared
// with.
void Dropdown::Hide() {
    // The selection was in the list: it goes back to the control.
    if (EventSystem* es = EventSystem::Current())
        for (const Ref<SceneObject>& item : _items)
            if (item && es->SelectedObject() == item.Get()) es->SetSelectedObject(&GetSceneObject());
    for (Ref<SceneObject>* r : {&_list, &_blocker})
        if (SceneObject* o = r->Get()) {
            // Destruction can be pending for a while, so deactivating first takes the piece out of
            // use at once.
            o->SetActive(false);
            Destroy(o);
        }
    _list = nullptr;
    _blocker = nullptr;
    _items.clear();
}

// Closes before setting, so listeners find the list closed, and picking the current option still
// closes it although Set returns early.
void Dropdown::Choose(int index) {
    Hide();
    SetValue(index);
}

// Falls back to the value when there is no event system or the selection lies outside the list.
int Dropdown::SelectedItem() const {
    const EventSystem* es = EventSystem::Current();
    for (std::size_t i = 0; es && i < _items.size(); ++i)
        if (_items[i] && es->SelectedObject() == _items[i].Get()) return int(i);
    return _value;
}

void Dropdown::SelectItem(int index) {
    EventSystem* es = EventSystem::Current();
    if (!es || _items.empty()) return;
    index = std::clamp(index, 0, int(_items.size()) - 1);
    if (SceneObject* item = _items[std::size_t(index)].Get()) es->SetSelectedObject(item);
    // Scroll as little as shows the whole item.
    auto* view = _list ? _list->GetComponent<ScrollView>() : nullptr;
    // A range of 0 or less means everything fits; returning then also avoids the division by zero
    // below.
    const float range = _contentHeight - _listHeight;
    if (!view || range <= 0) return;
    float top = (1 - view->VerticalNormalizedPosition()) * range;
    const float itemTop = itemHeight * float(index);
    // Example with default heights, 10 rows and top 0: row 5 ends at 384 and needs no scroll; row
    // 6 ends at 448, so top becomes 64 and the position 1 - 64/256 = 0.75.
    if (itemTop < top) top = itemTop;
    else if (itemTop + itemHeight > top + _listHeight) top = itemTop + itemHeight - _listHeight;
    view->SetVerticalNormalizedPosition(1 - top / range);
}

bool Dropdown::OnMove(MoveDirection direction) {
    if (IsExpanded()) {
        // SelectItem clamps, so moving past the first or last row stays there.
        if (!IsHorizontal(direction)) SelectItem(SelectedItem() + (direction == MoveDirection::Down ? 1 : -1));
        return true;  // the selection stays in the open list
    }
    // Vertical moves on a closed control are reported as unhandled. A horizontal move at either
    // end counts as handled, though the clamped value does not change.
    if (!IsHorizontal(direction) || !IsActiveAndEnabled() || !IsInteractable()) return false;
    SetValue(_value + (direction == MoveDirection::Right ? 1 : -1));
    return true;
}

void Dropdown::OnSubmit() {
    if (IsExpanded()) {
        Hide();
        return;
    }
    Show();
    // Show may refuse, for example with no options, so the open state is checked again before
    // selecting.
    if (IsExpanded()) SelectItem(_value);
}

bool Dropdown::OnCancel() {
    if (!IsExpanded()) return false;
    Hide();
    return true;
}

// `_value` is a described field and can be filled in without passing through Set, so it is brought
// into range here, without an event.
void Dropdown::OnEnable() {
    Selectable::OnEnable();
    _value = Clamp(_value);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

// Drops the references without calling Hide, so the selection is not handed to an object being
// destroyed. The pending check avoids destroying a blocker twice.
void Dropdown::OnDestroy() {
    // The list goes with this object; the blocker sits on the root canvas.
    if (SceneObject* o = _blocker.Get(); o && !o->IsPendingDestroy()) Destroy(o);
    _list = nullptr;
    _blocker = nullptr;
    _items.clear();
}

}  // namespace Engine
