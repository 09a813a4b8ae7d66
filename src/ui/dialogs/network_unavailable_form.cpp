/*
 * Registers a form that adds no code to `UIFormBase`.
 */
#include "ui/dialogs/network_unavailable_form.h"

#include "engine/scene/registry.h"

REGISTER_COMPONENT(Quillo::UI::UINetworkUnavailableForm);
