// The run's one support form and the account it sends with, shared by every
// screen that shows support, so a half-filled report survives them all.
#pragma once

#include "VornabelSupport/Model/DiagnosticSupportModel.hpp"

namespace vornabel {

[[nodiscard]] DiagnosticSupportModel& sharedSupportDraft();
// Signed out until the account sign-in exists.
[[nodiscard]] SupportAccount& sharedSupportAccount();

}  // namespace vornabel
