/*
 * Makes the view components known to the content registry, so that content files can name them,
 * set their fields and bind their methods. The easing names are set first, then each component is
 * registered under its type name with pointers to its members. The strings are what content refers
 * to: renaming a C++ member leaves content working as long as its string stays, while changing a
 * string means changing the content that uses it.
 */
#include "framework/views/ViewComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldCodec.h"
#include "engine/tween/Ease.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/views/BestScoreDisplayView.h"
#include "framework/views/BumpScaleTween.h"
#include "framework/views/ClaimButton.h"
#include "framework/views/CurrencyDisplayView.h"
#include "framework/views/LevelDisplayerView.h"
#include "framework/views/ProgressNoticeView.h"
#include "framework/views/ScaleTween.h"
#include "framework/views/ScoreDisplayView.h"

namespace Brindle {

namespace {

// The scale tweens are the first content to name an easing curve.
void RegisterEaseNames() {
    using engine::Ease;
    // Gives the curves the names that content writes in the ease fields of BumpScaleTween and
    // ScaleTween. A curve added to Ease needs an entry here before content can name it.
    engine::EnumNames<Ease>::Set(
        "Ease", {{"Linear", Ease::Linear},         {"InQuad", Ease::InQuad},
                 {"OutQuad", Ease::OutQuad},       {"InOutQuad", Ease::InOutQuad},
                 {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
                 {"InOutCubic", Ease::InOutCubic}, {"InSine", Ease::InSine},
                 {"OutSine", Ease::OutSine},       {"InOutSine", Ease::InOutSine},
                 {"InExpo", Ease::InExpo},         {"OutExpo", Ease::OutExpo},
                 {"InOutExpo", Ease::InOutExpo},   {"InBack", Ease::InBack},
                 {"OutBack", Ease::OutBack},       {"InOutBack", Ease::InOutBack},
                 {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},
                 {"InOutElastic", Ease::InOutElastic}, {"InBounce", Ease::InBounce},
                 {"OutBounce", Ease::OutBounce},   {"InOutBounce", Ease::InOutBounce}});
}

}  // namespace

void RegisterViewComponents(engine::ComponentRegistry& registry) {
    // Done before the two scale tweens below register their ease fields, which rely on these
    // names.
    RegisterEaseNames();
    // SetText(string, Text) is not bindable: content cannot pass a text widget as an argument.
    registry.Register<ScoreDisplayView>("ScoreDisplayView")
        .Field("textScore", &ScoreDisplayView::textScore)
        .Field("multiplerScoreText", &ScoreDisplayView::multiplerScoreText)
        .Field("totalScoreText", &ScoreDisplayView::totalScoreText)
        .Field("animationTime", &ScoreDisplayView::animationTime)
        .Field("amountPush", &ScoreDisplayView::amountPush)
        .Method("UpdateText", &ScoreDisplayView::UpdateText);
    // Unlike the score view above, this one has a SetText that content can bind, next to
    // UpdateText.
    registry.Register<BestScoreDisplayView>("BestScoreDisplayView")
        .Field("textScore", &BestScoreDisplayView::textScore)
        .Field("animationTime", &BestScoreDisplayView::animationTime)
        .Field("amountPush", &BestScoreDisplayView::amountPush)
        .Method("UpdateText", &BestScoreDisplayView::UpdateText)
        .Method("SetText", &BestScoreDisplayView::SetText);
    // Has the same bump settings as the score views, plus a delay of its own.
    registry.Register<CurrencyDisplayView>("CurrencyDisplayView")
        .Field("textCurrency", &CurrencyDisplayView::textCurrency)
        .Field("animationTime", &CurrencyDisplayView::animationTime)
        .Field("amountPush", &CurrencyDisplayView::amountPush)
        .Field("animationDelay", &CurrencyDisplayView::animationDelay)
        .Method("UpdateText", &CurrencyDisplayView::UpdateText)
        .Method("SetText", &CurrencyDisplayView::SetText);
    // No method is exposed, because the label fills itself on creation.
    registry.Register<LevelDisplayerView>("LevelDisplayerView").Field("textRenderer", &LevelDisplayerView::textRenderer);
    // Only the wiring and the duration are open to content; the pending hide call and the
    // once-per-run flag stay internal.
    registry.Register<ProgressNoticeView>("ProgressNoticeView")
        .Field("notice", &ProgressNoticeView::notice)
        .Field("showSeconds", &ProgressNoticeView::showSeconds);
    // Requires ties the component to a Button. The odd spelling of delayToReleload is part of the
    // content key, so it has to match in content files too.
    registry.Register<ClaimButton>("ClaimButton")
        .Field("amount", &ClaimButton::amount)
        .Field("delayToReleload", &ClaimButton::delayToReleload)
        .Field("onClaim", &ClaimButton::onClaim)
        .Requires<engine::Button>();
    // Play is bindable, so a scene event can start the tween, and the two events let content chain
    // further steps to its start and end.
    registry.Register<BumpScaleTween>("BumpScaleTween")
        .Field("target", &BumpScaleTween::target)
        .Field("time", &BumpScaleTween::time)
        .Field("bumpScale", &BumpScaleTween::bumpScale)
        .Field("ease", &BumpScaleTween::ease)
        .Field("delay", &BumpScaleTween::delay)
        .Field("onCompleted", &BumpScaleTween::onCompleted)
        .Field("onStarted", &BumpScaleTween::onStarted)
        .Method("Play", &BumpScaleTween::Play);
    // Same shape as BumpScaleTween, but with a plain scale and the from switch in place of
    // bumpScale.
    registry.Register<ScaleTween>("ScaleTween")
        .Field("target", &ScaleTween::target)
        .Field("time", &ScaleTween::time)
        .Field("from", &ScaleTween::from)
        .Field("scale", &ScaleTween::scale)
        .Field("ease", &ScaleTween::ease)
        .Field("delay", &ScaleTween::delay)
        .Field("onCompleted", &ScaleTween::onCompleted)
        .Field("onStarted", &ScaleTween::onStarted)
        .Method("Play", &ScaleTween::Play);
}

}  // namespace Brindle
