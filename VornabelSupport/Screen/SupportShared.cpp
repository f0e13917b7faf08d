#include "VornabelSupport/Screen/SupportShared.hpp"

#include "Vornabel/App/QtMainExecutor.hpp"
#include "VornabelSupport/Model/SignedOutSupportAccount.hpp"

namespace vornabel {

DiagnosticSupportModel& sharedSupportDraft() {
    // Never destroyed: its asynchronous work may finish while the program exits.
    static auto* model = new DiagnosticSupportModel(DiagnosticLogStore::shared(), QtMainExecutor::shared());
    return *model;
}

SupportAccount& sharedSupportAccount() {
    static SignedOutSupportAccount account;
    return account;
}

}  // namespace vornabel
