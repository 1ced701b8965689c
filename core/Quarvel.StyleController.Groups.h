#pragma once
// Every style group a style controller owns: one value object per component family, every value
// starting "not set", and the older colour and style sets kept beside them. A component that
// needs only its own family's group includes that family's header alone.

#include "core/Quarvel.StyleController.GroupBase.h"
#include "core/Quarvel.StyleController.Groups.Controls.h"
#include "core/Quarvel.StyleController.Groups.DataViews.h"
#include "core/Quarvel.StyleController.Groups.Dialogs.h"
#include "core/Quarvel.StyleController.Groups.Input.h"
#include "core/Quarvel.StyleController.Groups.Media.h"
#include "core/Quarvel.StyleController.Groups.Navigation.h"
