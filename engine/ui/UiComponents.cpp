/*
 * Describes the interface components to the content system by name. Enum spellings and the sprite
 * loader are set first, then each component gets a chain of field, method and requirement entries.
 * Fields are bound by member pointer, so a value written through one reaches the member without
 * passing a setter. The two templates add what Graphic and Selectable pass down to their
 * subclasses, so those lists exist once.
 */
#include "engine/ui/UiComponents.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// T must derive from Graphic, whose members are bound through a TypeBuilder<T>. Returning the
// typed builder lets the caller go on with T's own fields in the same chain.
template <class T>
TypeBuilder<T>& GraphicFields(TypeBuilder<T>& b) {
    return b.Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("shadowColor", &Graphic::shadowColor)
        .Field("shadowOffset", &Graphic::shadowOffset);
}

// Shared by Button, Slider and Joystick, so a Selectable field added here is registered for all
// three. `interactable` is open both as a field and through SetInteractable().
template <class T>
TypeBuilder<T>& SelectableFields(TypeBuilder<T>& b) {
    return b.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("pressedScale", &Selectable::pressedScale)
        .Method("SetInteractable", &Selectable::SetInteractable);
}

}  // namespace

void RegisterUiComponents(ComponentRegistry& r) {
    // The strings are tied to the enumerators only by these tables: renaming an enumerator in C++
    // leaves the content spelling alone, while changing a string leaves content with the old
    // spelling unmatched.
    EnumNames<Canvas::ScaleMode>::Set("canvas scale mode", {{"ConstantPixelSize", Canvas::ScaleMode::ConstantPixelSize},
                                                            {"ScaleWithScreenSize", Canvas::ScaleMode::ScaleWithScreenSize}});
    EnumNames<ImageType>::Set("image type", {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
    EnumNames<FillMethod>::Set("fill method", {{"Horizontal", FillMethod::Horizontal},
                                               {"Vertical", FillMethod::Vertical},
                                               {"Radial360", FillMethod::Radial360}});
    EnumNames<FontStyle>::Set("font style", {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}});
    EnumNames<Slider::Direction>::Set("slider direction", {{"LeftToRight", Slider::Direction::LeftToRight},
                                                           {"RightToLeft", Slider::Direction::RightToLeft},
                                                           {"BottomToTop", Slider::Direction::BottomToTop},
                                                           {"TopToBottom", Slider::Direction::TopToBottom}});
    RegisterTextEnumNames();
    // The loader is keyed by the Sprite type and returns a base pointer, so ownership passes to
    // the caller as an Asset. A ContentError from LoadFromContent() goes through untouched.
    AssetDatabase::Instance().RegisterLoader(TypeIdOf<Sprite>(), [](const std::string& path) -> std::unique_ptr<Asset> {
        return Sprite::LoadFromContent(path);
    });

    // The other components here name this one in Requires, except LayoutElement. Slider overwrites
    // the anchors of its fill and handle along its own axis, so values set for those do not last.
    r.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    r.Register<Canvas>("Canvas")
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Requires<RectTransform>();

    // Kept in a local because GraphicFields() takes the builder by reference. `fillAmount` binds
    // the stored member fillAmount_ itself, while SetFillAmount is offered as a method.
    auto image = r.Register<Image>("Image");
    GraphicFields(image)
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::imageType)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("cornerRadius", &Image::cornerRadius)
        .Field("preserveAspect", &Image::preserveAspect)
        .Method("SetFillAmount", &Image::SetFillAmount)
        .Requires<RectTransform>();

    // The layout fields can change without a refresh call: Text::Draw() checks them against its
    // cache and reads the alignment afresh.
    auto text = r.Register<Text>("Text");
    GraphicFields(text)
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("bestFit", &Text::bestFit)
        .Field("minFontSize", &Text::minFontSize)
        .Method("SetText", &Text::SetText)
        .Requires<RectTransform>();

    auto button = r.Register<Button>("Button");
    SelectableFields(button).Field("onClick", &Button::onClick).Method("Click", &Button::Click).Requires<RectTransform>();

    // The range, rounding and value are private members, reachable because Slider makes this
    // function a friend.
    auto slider = r.Register<Slider>("Slider");
    // Written directly, the range and value may come in any order. Through SetValue(), 50 set
    // before a maximum of 100 would be cut to the default maximum of 1; here it stays 50 until
    // Slider::OnCreate() clamps it against the full range.
    SelectableFields(slider)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue)
        .Requires<RectTransform>();

    auto joystick = r.Register<Joystick>("Joystick");
    SelectableFields(joystick)
        .Field("background", &Joystick::background)
        .Field("handle", &Joystick::handle)
        .Field("handleRange", &Joystick::handleRange)
        .Field("deadZone", &Joystick::deadZone)
        .Field("floating", &Joystick::floating)
        .Requires<RectTransform>();

    r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup")
        .Field("padding", &HorizontalLayoutGroup::padding)
        .Field("spacing", &HorizontalLayoutGroup::spacing)
        .Field("childAlignment", &HorizontalLayoutGroup::childAlignment)
        .Field("childControlWidth", &HorizontalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalLayoutGroup::childForceExpandHeight)
        .Field("childScaleWidth", &HorizontalLayoutGroup::childScaleWidth)
        .Field("childScaleHeight", &HorizontalLayoutGroup::childScaleHeight)
        .Field("reverseArrangement", &HorizontalLayoutGroup::reverseArrangement)
        .Requires<RectTransform>();
    // No Requires in this chain, so the entry does not itself ask for a RectTransform.
    r.Register<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

}  // namespace engine
