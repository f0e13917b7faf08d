// User defaults and the (local) cloud key-value store: a small typed key-value
// store kept as a JSON file. Booleans, integers, reals, texts, dates and data
// stay apart, because readers decide by the stored type.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "QuorinCore/Platform/ReferenceDate.hpp"

namespace quorin {

class DefaultsValue {
public:
    enum class Kind { boolean, integer, real, text, date, data };

    static DefaultsValue boolean(bool v) { return DefaultsValue(Kind::boolean, v); }
    static DefaultsValue integer(std::int64_t v) { return DefaultsValue(Kind::integer, v); }
    static DefaultsValue real(double v) { return DefaultsValue(Kind::real, v); }
    static DefaultsValue text(std::string v) { return DefaultsValue(Kind::text, std::move(v)); }
    static DefaultsValue date(Date v) { return DefaultsValue(Kind::date, v); }
    static DefaultsValue data(std::vector<std::uint8_t> v) { return DefaultsValue(Kind::data, std::move(v)); }

    [[nodiscard]] Kind kind() const { return kind_; }
    [[nodiscard]] std::optional<bool> asBool() const;
    [[nodiscard]] std::optional<std::int64_t> asInteger() const;
    [[nodiscard]] std::optional<double> asReal() const;  // reals only
    [[nodiscard]] std::optional<std::string> asText() const;
    [[nodiscard]] std::optional<Date> asDate() const;
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> asData() const;

    friend bool operator==(const DefaultsValue&, const DefaultsValue&) = default;

private:
    using Storage = std::variant<bool, std::int64_t, double, std::string, std::vector<std::uint8_t>>;
    DefaultsValue(Kind kind, Storage value) : kind_(kind), value_(std::move(value)) {}
    Kind kind_;
    Storage value_;
};

// What the settings and the sounds need of a key-value store; tests fake it.
class KeyValueStore {
public:
    using Observer = std::function<void()>;
    virtual ~KeyValueStore() = default;
    [[nodiscard]] virtual std::optional<DefaultsValue> object(std::string_view key) const = 0;
    virtual void set(const std::string& key, DefaultsValue value) = 0;
    virtual void remove(std::string_view key) = 0;
    virtual bool synchronize() = 0;
    // Called on the main thread when another writer changed the stored values.
    // The registration lasts as long as the store.
    virtual void addExternalChangeObserver(Observer observer) = 0;

    // Typed reads: a value of another type reads as absent.
    [[nodiscard]] std::optional<std::string> string(std::string_view key) const;
    [[nodiscard]] std::optional<bool> boolean(std::string_view key) const;
    [[nodiscard]] std::optional<std::int64_t> integer(std::string_view key) const;
    [[nodiscard]] std::optional<Date> date(std::string_view key) const;
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> data(std::string_view key) const;
};

class DefaultsStore final : public KeyValueStore {
public:
    // Reads the file now; a missing or unreadable file starts empty.
    explicit DefaultsStore(std::filesystem::path file);

    // "defaults.json" and "cloud-defaults.json" in $XDG_CONFIG_HOME/vornabel.
    static DefaultsStore& standard();
    static DefaultsStore& ubiquitous();
    [[nodiscard]] static std::filesystem::path configFolder();

    [[nodiscard]] std::optional<DefaultsValue> object(std::string_view key) const override;
    void set(const std::string& key, DefaultsValue value) override;
    void remove(std::string_view key) override;
    bool synchronize() override;
    void addExternalChangeObserver(Observer observer) override;

    [[nodiscard]] const std::filesystem::path& file() const { return file_; }
    // Re-reads the file; when its values differ from the ones held, takes them
    // and tells the observers. Our own writes read back equal and tell nobody.
    bool reloadFromDisk();

    static constexpr std::uintmax_t kMaxFileSize = 4 * 1024 * 1024;

private:
    using Values = std::map<std::string, DefaultsValue, std::less<>>;
    // The file's values, and what to log about it once no lock is held.
    struct FileRead {
        Values values;
        std::function<void()> complaint;
    };
    [[nodiscard]] FileRead readFile() const;
    // False when the file could not be written; the caller logs once its lock is released.
    [[nodiscard]] bool writeFile(const Values& values) const;

    std::filesystem::path file_;
    mutable std::mutex lock_;
    Values values_;
    std::vector<Observer> observers_;
};

}  // namespace quorin
