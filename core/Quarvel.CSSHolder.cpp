// The owned class object's life and the grid forwarders of TQuarvelCSSClient.

#include "core/Quarvel.CSSHolder.h"

#include "core/Quarvel.Layout.h"
#include "core/Quarvel.Types.h"

#include "framework/Controls.h"

namespace Quarvel {

TQuarvelCSSHolder::TQuarvelCSSHolder(fw::TControl* AOwner)
    : FOwner(AOwner)
    , FCSS(new TQuarvelCSS(AOwner))
{
}

TQuarvelCSSHolder::~TQuarvelCSSHolder()
{
    // The component's handlers go with it: nothing calls back into it from here on.
    FCSS->SetOnChange(fw::TNotifyEvent());
    // The holder goes with its component's members, before the framework base destructor takes
    // the component out of its grid; the grid reads the class object then. The object stays, with
    // the pointer left in place, until the component's last destructor has run.
    if (!FOwner) {
        delete FCSS;
        return;
    }
    TQuarvelCSS* CSS = FCSS;
    QObject::connect(FOwner, &QObject::destroyed, [CSS] { delete CSS; });
}

void TQuarvelCSSHolder::Assign(TQuarvelCSS* Value) const
{
    if (Value && Value != FCSS)
        FCSS->Assign(Value);
}

int32_t TQuarvelCSSClient::LayoutIndex() const
{
    return GetControlLayoutIndex(FQuarvelCSS->OwnerControl());
}

void TQuarvelCSSClient::SetLayoutIndex(int32_t Value)
{
    if (FIndexWrite == TQuarvelIndexWrite::iwGridRefresh)
        SetGridChildLayoutIndex(FQuarvelCSS->OwnerControl(), Value);
    else
        SetControlLayoutIndex(FQuarvelCSS->OwnerControl(), Value);
}

void TQuarvelCSSClient::AddCSSClass(const QString& CSSClass)
{
    AddLayoutCSSClass(FQuarvelCSS->OwnerControl(), CSSClass);
}

void TQuarvelCSSClient::RemoveCSSClass(const QString& CSSClass)
{
    RemoveLayoutCSSClass(FQuarvelCSS->OwnerControl(), CSSClass);
}

void TQuarvelCSSClient::ToggleCSSClass(const QString& CSSClass)
{
    ToggleLayoutCSSClass(FQuarvelCSS->OwnerControl(), CSSClass);
}

bool TQuarvelCSSClient::HasCSSClass(const QString& CSSClass) const
{
    return HasLayoutCSSClass(FQuarvelCSS->OwnerControl(), CSSClass);
}

void TQuarvelCSSClient::ReplaceCSSClass(const QString& OldClass, const QString& NewClass)
{
    ReplaceLayoutCSSClass(FQuarvelCSS->OwnerControl(), OldClass, NewClass);
}

QStringList TQuarvelCSSClient::GetCSSClasses() const
{
    return GetLayoutCSSClassList(FQuarvelCSS->OwnerControl());
}

} // namespace Quarvel
