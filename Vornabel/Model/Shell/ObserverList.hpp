// Observers of one object, for models that outlive or are outlived by their
// observers in no fixed order (pages are deleted later than the router and
// the store may be gone by then). An Observation ends its registration when it
// is destroyed, and does nothing once the observed object is gone.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vornabel {

namespace detail {
struct ObserverRegistry {
    virtual ~ObserverRegistry() = default;
    virtual void remove(int handle) = 0;
};
}  // namespace detail

// One registration, tied to both sides. Move-only.
class Observation {
public:
    Observation() = default;
    Observation(std::weak_ptr<detail::ObserverRegistry> registry, int handle)
        : registry_(std::move(registry)), handle_(handle) {}
    Observation(Observation&& other) noexcept
        : registry_(std::move(other.registry_)), handle_(std::exchange(other.handle_, 0)) {}
    Observation& operator=(Observation&& other) noexcept {
        if (this != &other) {
            reset();
            registry_ = std::move(other.registry_);
            handle_ = std::exchange(other.handle_, 0);
        }
        return *this;
    }
    Observation(const Observation&) = delete;
    Observation& operator=(const Observation&) = delete;
    ~Observation() { reset(); }

    // Ends the registration; nothing happens when the observed object is gone.
    void reset() {
        if (auto registry = registry_.lock()) registry->remove(handle_);
        registry_.reset();
        handle_ = 0;
    }
    // True while both the registration and the observed object exist.
    [[nodiscard]] bool isActive() const { return handle_ != 0 && !registry_.expired(); }

private:
    std::weak_ptr<detail::ObserverRegistry> registry_;
    int handle_ = 0;
};

template <class... Args>
class ObserverList {
public:
    using Observer = std::function<void(Args...)>;

    ObserverList() = default;
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;

    // A plain handle for remove(), for observers that surely go before this list.
    int add(Observer observer) {
        const int handle = registry_->next++;
        registry_->entries.emplace_back(handle, std::make_shared<Observer>(std::move(observer)));
        return handle;
    }
    void remove(int handle) { registry_->remove(handle); }
    // A registration that ends with the returned value or with this list.
    [[nodiscard]] Observation observe(Observer observer) {
        const int handle = add(std::move(observer));
        return Observation(std::weak_ptr<detail::ObserverRegistry>(registry_), handle);
    }

    // Calls `call(observer)` for each observer in the order they came. An observer
    // may add or remove observers meanwhile; one removed before its turn is skipped.
    template <class Call>
    void forEach(Call&& call) const {
        const std::shared_ptr<Registry> registry = registry_;  // alive while we iterate
        const auto snapshot = registry->entries;
        for (const auto& [handle, observer] : snapshot)
            if (registry->contains(handle)) call(*observer);
    }
    void notify(Args... args) const {
        forEach([&](const Observer& observer) { observer(args...); });
    }
    [[nodiscard]] std::size_t size() const { return registry_->entries.size(); }

private:
    struct Registry final : detail::ObserverRegistry {
        std::vector<std::pair<int, std::shared_ptr<Observer>>> entries;
        int next = 1;
        void remove(int handle) override {
            std::erase_if(entries, [handle](const auto& entry) { return entry.first == handle; });
        }
        [[nodiscard]] bool contains(int handle) const {
            return std::any_of(entries.begin(), entries.end(), [handle](const auto& e) { return e.first == handle; });
        }
    };
    std::shared_ptr<Registry> registry_ = std::make_shared<Registry>();
};

}  // namespace vornabel
