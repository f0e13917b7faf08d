// The run's one support form and the account it sends with, shared by every
// screen that shows support, so a half-filled report survives them all.
#pragma once

#include "VornabelSupport/Model/DiagnosticSupportModel.hpp"

namespace vornabel {

[[nodiscard]] DiagnosticSupportModel& sharedSupportDraft();
// The account bridge's, once it exists; signed out before.
[[nodiscard]] SupportAccount& sharedSupportAccount();
// The bridge hands in its account; it must outlive every report being sent.
void setSharedSupportAccount(SupportAccount* account);

}  // namespace vornabel
