// Image placement settings: storage, change reports and the image and text rectangles.

#include "core/Quarvel.Types.h"

#include "framework/Controls.h"
#include "framework/ImageList.h"

#include <algorithm>

namespace Quarvel {

// The link is created at once and kept for life, which lets the other methods use FImageLink
// without a null test. AOwner is only remembered, not owned.
TQuarvelImageSettings::TQuarvelImageSettings(fw::TControl* AOwner)
    : FOwnerControl(AOwner)
    , FImageLink(std::make_unique<fw::TImageLink>())
{
}

// The link leaves its list on the way out, so a list that outlives the settings keeps no
// pointer to them.
TQuarvelImageSettings::~TQuarvelImageSettings() = default;

fw::TPersistent* TQuarvelImageSettings::GetOwner() const
{
    return FOwnerControl;
}

// Runs after the new value is stored, so the handler can read it back. With no handler attached,
// the change passes silently.
void TQuarvelImageSettings::Changed()
{
    if (FOnChange)
        FOnChange(this);
}

// Shared body of the plain setters. Writing 8 over 8 returns without a report; writing 9 stores it
// and reports once. A NaN never equals itself, so setting one reports each time.
template <class T> void TQuarvelImageSettings::SetField(T& Field, T Value)
{
    // Single-precision values are compared exactly, as the settings store them.
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}

void TQuarvelImageSettings::Assign(fw::TPersistent* Source)
{
    auto* S = dynamic_cast<TQuarvelImageSettings*>(Source);
    // A null Source also ends up here, since dynamic_cast of null gives null; the base class then
    // decides what to do.
    if (!S)
        return TPersistent::Assign(Source);
    // Both settings now point to the same image list; the list itself is not copied. The fields
    // below are written directly instead of through their setters, so the whole copy gives one
    // report, even if nothing differed. The owner and the change handler stay as they were.
    FImageLink->SetImages(S->ImageList());
    FImageIndex = S->FImageIndex;
    FPosition = S->FPosition;
    FPaddingLeft = S->FPaddingLeft;
    FPaddingRight = S->FPaddingRight;
    FPaddingTop = S->FPaddingTop;
    FPaddingBottom = S->FPaddingBottom;
    FSpacing = S->FSpacing;
    FTintColor = S->FTintColor;
    FUseTint = S->FUseTint;
    FSize = S->FSize;
    FWidth = S->FWidth;
    FHeight = S->FHeight;
    FMaintainAspectRatio = S->FMaintainAspectRatio;
    FScaleMode = S->FScaleMode;
    Changed();
}

fw::TCustomImageList* TQuarvelImageSettings::ImageList() const
{
    return FImageLink->Images();
}

void TQuarvelImageSettings::SetImageList(fw::TCustomImageList* Value)
{
    // The list lives in the link and not in a field, so SetField cannot be used and its equality
    // test is repeated here.
    if (FImageLink->Images() == Value)
        return;
    FImageLink->SetImages(Value);
    Changed();
}

void TQuarvelImageSettings::SetImageIndex(int32_t Value)
{
    SetField(FImageIndex, Value);
}
void TQuarvelImageSettings::SetPosition(TQuarvelImagePosition Value)
{
    SetField(FPosition, Value);
}
void TQuarvelImageSettings::SetPaddingLeft(float Value)
{
    SetField(FPaddingLeft, Value);
}
void TQuarvelImageSettings::SetPaddingRight(float Value)
{
    SetField(FPaddingRight, Value);
}
void TQuarvelImageSettings::SetPaddingTop(float Value)
{
    SetField(FPaddingTop, Value);
}
void TQuarvelImageSettings::SetPaddingBottom(float Value)
{
    SetField(FPaddingBottom, Value);
}
void TQuarvelImageSettings::SetSpacing(float Value)
{
    SetField(FSpacing, Value);
}
void TQuarvelImageSettings::SetTintColor(fw::TAlphaColor Value)
{
    SetField(FTintColor, Value);
}
void TQuarvelImageSettings::SetUseTint(bool Value)
{
    SetField(FUseTint, Value);
}
void TQuarvelImageSettings::SetSize(float Value)
{
    SetField(FSize, Value);
}
void TQuarvelImageSettings::SetWidth(float Value)
{
    SetField(FWidth, Value);
}
void TQuarvelImageSettings::SetHeight(float Value)
{
    SetField(FHeight, Value);
}
void TQuarvelImageSettings::SetMaintainAspectRatio(bool Value)
{
    SetField(FMaintainAspectRatio, Value);
}
void TQuarvelImageSettings::SetScaleMode(TQuarvelImageScale Value)
{
    SetField(FScaleMode, Value);
}

// Works from the container and the settings alone, so it can run first and its result can then be
// passed to CalculateTextRect.
fw::TRectF TQuarvelImageSettings::CalculateImageRect(const fw::TRectF& ContainerRect, const fw::TRectF& TextRect) const
{
    (void)TextRect;
    const double L = ContainerRect.Left;
    const double T = ContainerRect.Top;
    const double R = ContainerRect.Right;
    const double B = ContainerRect.Bottom;
    const double AvailW = (R - L) - FPaddingLeft - FPaddingRight;
    const double AvailH = (B - T) - FPaddingTop - FPaddingBottom;
    // Keeping the ratio means a square here; the real proportions of the image are not consulted.
    const bool Keep = FMaintainAspectRatio;

    double W = 0;
    double H = 0;
    switch (FScaleMode) {
    // With 100 by 40 available, the result is 40 by 40 when Keep is set and 100 by 40 otherwise.
    case TQuarvelImageScale::isFit:
        if (Keep)
            W = H = std::min(AvailW, AvailH);
        else {
            W = AvailW;
            H = AvailH;
        }
        break;
    // Starts from the full width. With 100 by 40 available and Keep set, the height of 100 is cut
    // to 40 and the width follows, giving 40 by 40.
    case TQuarvelImageScale::isFitWidth:
        W = AvailW;
        H = Keep ? AvailW : AvailH;
        if (H > AvailH) {
            H = AvailH;
            if (Keep)
                W = H;
        }
        break;
    case TQuarvelImageScale::isFitHeight:
        H = AvailH;
        W = Keep ? AvailH : AvailW;
        if (W > AvailW) {
            W = AvailW;
            if (Keep)
                H = W;
        }
        break;
    case TQuarvelImageScale::isStretch:
        W = AvailW;
        H = AvailH;
        break;
    case TQuarvelImageScale::isNormal: {
        // With no size set and 100 by 40 available, this takes the smaller of 50 and 24, so 24.
        double S = FSize > 0 ? FSize : std::min(AvailW * 0.5, AvailH * 0.6);
        if (S > AvailH)
            S = AvailH;
        if (S > AvailW)
            S = AvailW;
        // The minimum wins over the available space; only the square case below shrinks again.
        if (S < 16)
            S = 16;
        // A missing dimension falls back to S: a width of 30 with S at 24 gives 30 by 24. Explicit
        // values skip the limits below and may exceed the available space.
        if (FWidth > 0 || FHeight > 0) {
            W = FWidth > 0 ? FWidth : S;
            H = FHeight > 0 ? FHeight : S;
            break;
        }
        W = H = S;
        if (W > AvailW) {
            W = AvailW;
            if (Keep)
                H = W;
        }
        // With 100 by 10 available, S is raised from 6 to 16, then the height is cut to 10; the
        // width follows to 10 only if Keep is set.
        if (H > AvailH) {
            H = AvailH;
            if (Keep)
                W = H;
        }
        break;
    }
    }

    double Left = 0;
    double Top = 0;
    switch (FPosition) {
    case TQuarvelImagePosition::ipLeft:
    case TQuarvelImagePosition::ipLeftOfText:
        Left = L + FPaddingLeft;
        Top = T + FPaddingTop + (AvailH - H) / 2;
        break;
    case TQuarvelImagePosition::ipRight:
    case TQuarvelImagePosition::ipRightOfText:
        Left = (R - FPaddingRight) - W;
        Top = T + FPaddingTop + (AvailH - H) / 2;
        break;
    case TQuarvelImagePosition::ipTop:
        Left = L + FPaddingLeft + (AvailW - W) / 2;
        Top = T + FPaddingTop;
        break;
    case TQuarvelImagePosition::ipBottom:
        Left = L + FPaddingLeft + (AvailW - W) / 2;
        Top = (B - FPaddingBottom) - H;
        break;
    // Centred in the padded area, not the container: width 100, left padding 20 and an image 40
    // wide give Left = 20 + (80 - 40) / 2 = 40.
    case TQuarvelImagePosition::ipCenter:
        Left = L + FPaddingLeft + (AvailW - W) / 2;
        Top = T + FPaddingTop + (AvailH - H) / 2;
        break;
    }
    return { float(Left), float(Top), float(Left + W), float(Top + H) };
}

fw::TRectF TQuarvelImageSettings::CalculateTextRect(const fw::TRectF& ContainerRect, const fw::TRectF& ImageSize) const
{
    // One rule for every position: only the edge facing the image moves (to the image's edge
    // plus Spacing); the other edges are the container's own, not inset by the paddings, which
    // belong to the image area. The owner insets the text itself where its look wants it.
    fw::TRectF Result = ContainerRect;
    // ImageSize is the image's whole rectangle. If it ends at 28 and Spacing is 6, text to its
    // right starts at 34.
    switch (FPosition) {
    case TQuarvelImagePosition::ipLeft:
    case TQuarvelImagePosition::ipLeftOfText:
        Result.Left = float(double(ImageSize.Right) + FSpacing);
        break;
    case TQuarvelImagePosition::ipRight:
    case TQuarvelImagePosition::ipRightOfText:
        Result.Right = float(double(ImageSize.Left) - FSpacing);
        break;
    case TQuarvelImagePosition::ipTop:
        Result.Top = float(double(ImageSize.Bottom) + FSpacing);
        break;
    case TQuarvelImagePosition::ipBottom:
        Result.Bottom = float(double(ImageSize.Top) - FSpacing);
        break;
    case TQuarvelImagePosition::ipCenter:
        break; // The text lies over the image.
    }
    return Result;
}

} // namespace Quarvel
