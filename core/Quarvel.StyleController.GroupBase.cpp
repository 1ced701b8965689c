// The base of the style groups, with their "not set" rules, the shared groups, and what the groups'
// sources share.

#include "core/Quarvel.StyleController.GroupBase.h"

#include "core/Quarvel.StyleController.GroupSupport.h"
#include "core/Quarvel.StyleController.h"

#include "framework/Reflection.h"

#include <algorithm>
#include <cmath>

namespace Quarvel {

using namespace StyleGroupSupport;

namespace StyleGroupSupport {

// Two indexes close in from both ends. For a space, a tab, "Arial" and a space, First stops at 2
// and Last at 7, so five characters remain. When nothing but blanks is given they meet and the
// result is empty. Characters above 0x20, such as a no-break space, are kept.
QString TrimFamily(const QString& Value)
{
    qsizetype First = 0;
    qsizetype Last = Value.size();
    while (First < Last && Value.at(First).unicode() <= 0x20)
        ++First;
    while (Last > First && Value.at(Last - 1).unicode() <= 0x20)
        --Last;
    return Value.mid(First, Last - First);
}

void NotifyOwner(fw::TComponent* Owner)
{
    // The cast gives null for a missing owner as well as for one of another class, so one test
    // covers both.
    if (auto* Controller = qobject_cast<TQuarvelStyleController*>(Owner))
        Controller->NotifyChanged();
}

bool AssignSameClass(fw::TPersistent* Dest, fw::TPersistent* Source)
{
    // Comparing meta-objects by identity demands the exact class, which is also what lets Dest's
    // property list be used to read Source below.
    if (!Source || Source->metaObject() != Dest->metaObject())
        return false;
    for (const fw::TPropInfo* Info : fw::GetPropList(Dest->metaObject())) {
        switch (Info->Kind) {
        case fw::TPropKind::pkInteger:
        case fw::TPropKind::pkInt64:
        case fw::TPropKind::pkBoolean:
        case fw::TPropKind::pkEnumeration:
        case fw::TPropKind::pkFloat:
        case fw::TPropKind::pkString:
            // Writing runs the setter, so a group in which two values differ notifies twice, and
            // an equal value is silent.
            fw::WriteProp(Dest, *Info, fw::ReadProp(Source, *Info));
            break;
        default:
            break;
        }
    }
    return true;
}

} // namespace StyleGroupSupport

void TQuarvelStyleGroup::SetIntegerValue(fw::TAlphaColor& Field, fw::TAlphaColor Value)
{
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}

// Negatives are folded to -1 before the comparison, so -7 written over an unset field equals the
// stored -1 and notifies nobody. Zero is not folded: it is a set value.
void TQuarvelStyleGroup::SetSingleValue(float& Field, float Value)
{
    if (Value < 0.0f)
        Value = -1.0f;
    // A not-a-number value never compares equal, so it is always stored.
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}

void TQuarvelStyleGroup::SetByteValue(TQuarvelStyleBoolean& Field, TQuarvelStyleBoolean Value)
{
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}

void TQuarvelStyleGroup::SetStringValue(QString& Field, const QString& Value)
{
    if (Field == Value)
        return;
    Field = Value;
    Changed();
}

// Called after the field is stored, so a controller that reads the group during the notification
// sees the new value.
void TQuarvelStyleGroup::Changed()
{
    NotifyOwner(FOwner);
}

void TQuarvelStyleGroup::Assign(fw::TPersistent* Source)
{
    // The class check comes before the first write, so when the base gets the call nothing has
    // been copied yet.
    if (!AssignSameClass(this, Source))
        fw::TPersistent::Assign(Source);
}

void TQuarvelFontStyles::SetFamily(const QString& Value)
{
    // Trimming before the comparison means " Arial" over "Arial" is no change, and a family of
    // blanks becomes empty, which the font walk takes as not set.
    SetStringValue(FFamily, TrimFamily(Value));
}

void TQuarvelFontStyles::SetSize(float Value)
{
    // The font walk applies a size from 0 upwards, so a negative number is the way to leave sizes
    // alone.
    SetSingleValue(FSize, Value);
}

void TQuarvelStandardControlStyles::SetTextColor(fw::TAlphaColor Value)
{
    // With 0 the font walk leaves a control's text colour as it is.
    SetIntegerValue(FTextColor, Value);
}

// This class derives straight from TPersistent and so has none of the group base's setter helpers;
// each setter below carries its own comparison. Its colours also start as opaque values rather
// than at 0.
void TQuarvelAdvancedGridColors::Assign(fw::TPersistent* Source)
{
    if (!AssignSameClass(this, Source))
        fw::TPersistent::Assign(Source);
}

void TQuarvelAdvancedGridColors::Changed()
{
    NotifyOwner(FOwner);
}

void TQuarvelAdvancedGridColors::SetHeaderBackgroundColor(fw::TAlphaColor Value)
{
    // Without this test, writing the same colour again would run the controller's notification for
    // nothing.
    if (FHeaderBackgroundColor == Value)
        return;
    FHeaderBackgroundColor = Value;
    Changed();
}

void TQuarvelAdvancedGridColors::SetHeaderFontColor(fw::TAlphaColor Value)
{
    if (FHeaderFontColor == Value)
        return;
    FHeaderFontColor = Value;
    Changed();
}

void TQuarvelAdvancedGridColors::SetBackgroundColor(fw::TAlphaColor Value)
{
    if (FBackgroundColor == Value)
        return;
    FBackgroundColor = Value;
    Changed();
}

void TQuarvelAdvancedGridColors::SetFontColor(fw::TAlphaColor Value)
{
    if (FFontColor == Value)
        return;
    FFontColor = Value;
    Changed();
}

void TQuarvelAdvancedGridColors::SetBorderColor(fw::TAlphaColor Value)
{
    if (FBorderColor == Value)
        return;
    FBorderColor = Value;
    Changed();
}

void TQuarvelAdvancedGridColors::SetAlternateRowColor(fw::TAlphaColor Value)
{
    if (FAlternateRowColor == Value)
        return;
    FAlternateRowColor = Value;
    Changed();
}

void TQuarvelAdvancedGridColors::SetSelectedRowColor(fw::TAlphaColor Value)
{
    if (FSelectedRowColor == Value)
        return;
    FSelectedRowColor = Value;
    Changed();
}

void TQuarvelAdvancedGridColors::SetHoverColor(fw::TAlphaColor Value)
{
    if (FHoverColor == Value)
        return;
    FHoverColor = Value;
    Changed();
}

// Built like the grid colours, except that these start at 0.
void TQuarvelLayoutColors::Assign(fw::TPersistent* Source)
{
    if (!AssignSameClass(this, Source))
        fw::TPersistent::Assign(Source);
}

void TQuarvelLayoutColors::Changed()
{
    NotifyOwner(FOwner);
}

void TQuarvelLayoutColors::SetStandardColor(fw::TAlphaColor Value)
{
    if (FStandardColor == Value)
        return;
    FStandardColor = Value;
    Changed();
}

void TQuarvelLayoutColors::SetHoverColor(fw::TAlphaColor Value)
{
    if (FHoverColor == Value)
        return;
    FHoverColor = Value;
    Changed();
}

void TQuarvelLayoutColors::SetClickedColor(fw::TAlphaColor Value)
{
    if (FClickedColor == Value)
        return;
    FClickedColor = Value;
    Changed();
}

void TQuarvelLayoutColors::SetEvenRowColor(fw::TAlphaColor Value)
{
    if (FEvenRowColor == Value)
        return;
    FEvenRowColor = Value;
    Changed();
}

void TQuarvelLayoutColors::SetOddRowColor(fw::TAlphaColor Value)
{
    // Even and odd rows are separate values, so changing both notifies twice.
    if (FOddRowColor == Value)
        return;
    FOddRowColor = Value;
    Changed();
}

} // namespace Quarvel

#include "moc_Quarvel.StyleController.GroupBase.cpp"
