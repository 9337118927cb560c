#pragma once
// The special-event dialog "Dialog": picture, title, text, an optional reward line and its buttons.
// Dialog::DialogInfoDomain is the content record carried by OnShowDialog.
#include "engine/Component.h"
#include "types/DialogTypes.h"

class Dialog : public engine::Component, public DialogTypes {};
