// A wizard's name as a terminated string, however its array arrived.
#pragma once

#include <cstring>

#include "view/ClientWizard.h"

struct WizardName {
    char text[sizeof(ClientWizard::name) + 1];
    explicit WizardName(const ClientWizard& w) {
        std::memcpy(text, w.name, sizeof w.name);
        text[sizeof w.name] = '\0';
    }
};
