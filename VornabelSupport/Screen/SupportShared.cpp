#include "VornabelSupport/Screen/SupportShared.hpp"

#include "Vornabel/App/Platform/QtMainExecutor.hpp"
#include "VornabelSupport/Model/SignedOutSupportAccount.hpp"

namespace vornabel {

DiagnosticSupportModel& sharedSupportDraft() {
    // Never destroyed: its asynchronous work may finish while the program exits.
    static auto* model = new DiagnosticSupportModel(DiagnosticLogStore::shared(), QtMainExecutor::shared());
    return *model;
}

namespace {
SupportAccount* bridgeAccount = nullptr;
}  // namespace

SupportAccount& sharedSupportAccount() {
    static SignedOutSupportAccount signedOut;
    return bridgeAccount ? *bridgeAccount : signedOut;
}

void setSharedSupportAccount(SupportAccount* account) { bridgeAccount = account; }

}  // namespace vornabel
