/*
 * Looks up three parts of the stored form by name in the constructor, then lets the handlers work
 * on them through those pointers with no null checks.
 */
#include "demo/Frame_Panels.h"

#include "controls/Quarvel.AdvancedPanel.h"
#include "controls/Quarvel.AdvancedSwitch.h"
#include "demo/FrameParts.h"
#include "framework/FormStreams.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.h"

using namespace Quarvel;

TFR_Panels::TFR_Panels(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    // Must run before the lookups below, which search the parts that the stored form creates.
    fw::InitInheritedComponent(this);
    FGrowingLabel = StoredPart<TQuarvelAdvancedHTMLLabel>(this, QStringLiteral("QuarvelAdvancedHTMLLabel11"));
    FSwitchedPanel = StoredPart<TQuarvelAdvancedPanel>(this, QStringLiteral("QuarvelAdvancedPanel10"));
    FAutoSizeSwitch = StoredPart<TQuarvelAdvancedSwitch>(this, QStringLiteral("swAutoSize"));
}

void TFR_Panels::QuarvelAdvancedHTMLLabel11LinkClicked(
    fw::TObject* /*Sender*/, const QString& LinkHref, const QString& /*LinkText*/)
{
    // The link's target decides, not its text, so other links in the label do nothing here.
    if (LinkHref != u"addtext")
        return;
    // The label parses the longer text and grows; the panel's auto height follows it.
    FGrowingLabel->SetText(FGrowingLabel->HTMLSource() + QStringLiteral("<br>Another new line added"));
}

void TFR_Panels::swAutoSizeClick(fw::TObject* /*Sender*/)
{
    // A click carries no state, so the switch itself is asked.
    FSwitchedPanel->SetAutoHeight(FAutoSizeSwitch->IsOn());
}

void TFR_Panels::swAutoSizeSwitch(fw::TObject* /*Sender*/, bool IsOn)
{
    FSwitchedPanel->SetAutoHeight(IsOn);
}

#include "moc_Frame_Panels.cpp"
