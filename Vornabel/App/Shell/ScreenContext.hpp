// What a screen is built with: the application's router and the store context
// (the environment values every scene reads).
#pragma once

namespace vornabel {

class AppRouter;
class StoreContext;
class VLSettings;

struct ScreenContext {
    AppRouter* router = nullptr;
    StoreContext* store = nullptr;  // null only in tests that build screens without a store
    VLSettings* settings = nullptr;
};

}  // namespace vornabel
