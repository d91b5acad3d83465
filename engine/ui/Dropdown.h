#pragma once
// Dropdown: picks one of a list of options (caption and optional image).
// The closed control shows the chosen option in its caption label and
// caption image; a click opens the list.
//
// The list opens below the control (above it when the screen has no room
// below), over everything: it is a canvas sorted on its own, with a
// full-screen blocker behind it on the root canvas. Choosing an option sets
// the value and closes the list; a tap outside it (on the blocker) closes it
// unchanged. A list longer than maxListHeight scrolls (drag, or its
// scrollbar, the wheel) and opens scrolled to the chosen option. Disabling or
// destroying the control closes its list.
//
// Keys and controllers (SelectionNavigator): on the closed control, left and
// right choose the previous or next option and submit opens the list with the
// chosen option selected; in the open list, up and down move the selection
// (scrolling it into view), submit chooses the selected option, and cancel
// closes the list unchanged. The selection then goes back to the control.
//
// Value rules: the value is an option index, clamped to the options (0 when
// there are none). SetValue fires OnValueChanged only when the value
// changes; SetValueWithoutNotify never fires.
//
// Two kinds: Dropdown shows captions as plain text; RichTextDropdown shows
// them with the rich-text markup (its caption and item labels are
// RichTextLabels).

#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"

namespace Engine {

class Canvas;
class Scene;
class ScrollView;

struct DropdownOption {
    std::string text;
    std::string image;  // sprite name; empty: no picture

    template <class B>
    static void Describe(B& t) {
        t.Field("text", &DropdownOption::text);
        t.Field("image", &DropdownOption::image);
    }
    friend bool operator==(const DropdownOption&, const DropdownOption&) = default;
};

class Dropdown : public Selectable, public IPointerClickHandler, public IMoveHandler, public ISubmitHandler, public ICancelHandler {
public:
    Ref<TextGraphic> captionText;
    Ref<Image> captionImage;
    std::vector<DropdownOption> options;
    Event<int> OnValueChanged;
    // The list's look, in UI units.
    float itemHeight = 64;
    float maxListHeight = 384;
    float fontSize = 30;
    Color listColor{0.10f, 0.12f, 0.16f, 0.97f};
    Color itemColor{0.18f, 0.21f, 0.27f, 1};
    Color chosenItemColor{0.25f, 0.45f, 0.75f, 1};
    Color selectedItemColor{0.45f, 0.68f, 1.0f, 1};  // the item keys or a controller selected
    Color textColor = Color::White();

    int Value() const { return _value; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    void AddOptions(const std::vector<DropdownOption>& more);
    void AddOptions(const std::vector<std::string>& captions);
    void ClearOptions();
    // Shows the chosen option in the caption (after options were changed).
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(_list); }
    // The open list's object and the option objects in it (tests, autoplay).
    SceneObject* List() const { return _list.Get(); }
    SceneObject* Item(int index) const;

    void OnPointerClick(const PointerEventData&) override;
    bool OnMove(MoveDirection direction) override;
    void OnSubmit() override;
    bool OnCancel() override;

    template <class B>
    static void Describe(B& t) {
        Selectable::Describe(t);
        t.Field("captionText", &Dropdown::captionText);
        t.Field("captionImage", &Dropdown::captionImage);
        t.Field("options", &Dropdown::options);
        t.Field("value", &Dropdown::_value);
        t.Field("OnValueChanged", &Dropdown::OnValueChanged);
        t.Field("itemHeight", &Dropdown::itemHeight);
        t.Field("maxListHeight", &Dropdown::maxListHeight);
        t.Field("fontSize", &Dropdown::fontSize);
        t.Field("listColor", &Dropdown::listColor);
        t.Field("itemColor", &Dropdown::itemColor);
        t.Field("chosenItemColor", &Dropdown::chosenItemColor);
        t.Field("selectedItemColor", &Dropdown::selectedItemColor);
        t.Field("textColor", &Dropdown::textColor);
        t.Setter("Value", &Dropdown::SetValue);
        t.Method("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify);
        t.Method("Show", &Dropdown::Show);
        t.Method("Hide", &Dropdown::Hide);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The label kind of this dropdown's list items.
    virtual TextGraphic& AddLabel(SceneObject& object);

private:
    void Set(int value, bool notify);
    int Clamp(int value) const;
    void Choose(int index);
    // The pieces of the open list, built by Show.
    SceneObject& CreateBlocker(Scene& scene, SceneObject& root);
    SceneObject& CreateList(Scene& scene, const Canvas& canvas, float listHeight);
    SceneObject& CreateViewport(Scene& scene, SceneObject& list, ScrollView& view, float contentHeight, bool scrolls);
    void CreateItems(Scene& scene, SceneObject& content);
    void CreateScrollbar(Scene& scene, SceneObject& list, ScrollView& view);
    // The open list's item that is selected, else the chosen option.
    int SelectedItem() const;
    // Selects the open list's item `index` (clamped) and scrolls it into view.
    void SelectItem(int index);

    int _value = 0;
    Ref<SceneObject> _list;
    Ref<SceneObject> _blocker;
    std::vector<Ref<SceneObject>> _items;
    float _listHeight = 0;  // the open list's height and its content's, in UI units
    float _contentHeight = 0;
};

class RichTextDropdown : public Dropdown {
public:
    template <class B>
    static void Describe(B& t) {
        Dropdown::Describe(t);
    }

protected:
    TextGraphic& AddLabel(SceneObject& object) override;
};

}  // namespace Engine
