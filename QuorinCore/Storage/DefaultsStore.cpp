/*
 * Keeps typed settings in an in-memory map and mirrors them to a JSON file, where each key holds
 * an object with one member naming the type ("bool", "int", "real", "string", "date" or "data").
 * The constructor loads the file once. set() and remove() change the map and rewrite the whole
 * file under one mutex, and reloadFromDisk() re-reads it and calls the observers when the contents
 * differ. Log messages and observer calls run only after the mutex is released. standard() and
 * ubiquitous() are two process-wide stores in separate files of one config folder.
 */
#include "QuorinCore/Storage/DefaultsStore.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "QuorinCore/Values/JsonSupport.hpp"
#include "QuorinCore/Logging/QuorinLogger.hpp"
#include "QuorinCore/Service/QuorinToken.hpp"

namespace quorin {
namespace {

const QuorinLogger defaultsLog("defaults");

template <typename T, typename Storage>
std::optional<T> pick(const Storage& storage) {
    if (const auto* v = std::get_if<T>(&storage)) return *v;
    return std::nullopt;
}

// Bytes are written as padded standard base64, which decode() reads back with the strict decoder.
json::Json encode(const DefaultsValue& value) {
    json::Json out = json::Json::object();
    switch (value.kind()) {
        case DefaultsValue::Kind::boolean: out["bool"] = *value.asBool(); break;
        case DefaultsValue::Kind::integer: out["int"] = *value.asInteger(); break;
        case DefaultsValue::Kind::real: out["real"] = json::finite(*value.asReal()); break;
        case DefaultsValue::Kind::text: out["string"] = *value.asText(); break;
        case DefaultsValue::Kind::date: out["date"] = json::finite(*value.asDate()); break;
        case DefaultsValue::Kind::data: {
            const auto bytes = *value.asData();
            out["data"] = QuorinToken::base64(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            break;
        }
    }
    return out;
}

// One member naming the type; anything else is skipped.
std::optional<DefaultsValue> decode(const json::Json& entry) {
    // Objects with zero or several members are skipped as well as non-objects, so a hand-edited
    // entry like {"int":1,"bool":true} is dropped.
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const auto it = entry.begin();
    const std::string& type = it.key();
    const json::Json& v = it.value();
    // A value of the wrong JSON type throws JsonError, which is caught below, so only this entry
    // is lost, not the file.
    try {
        if (type == "bool") return DefaultsValue::boolean(json::asBool(v));
        if (type == "int") return DefaultsValue::integer(json::asInt64(v));
        if (type == "real") return DefaultsValue::real(json::asDouble(v));
        if (type == "string") return DefaultsValue::text(json::asString(v));
        if (type == "date") return DefaultsValue::date(json::asDouble(v));
        if (type == "data") {
            if (auto bytes = QuorinToken::fromBase64(json::asString(v))) return DefaultsValue::data(std::move(*bytes));
        }
    } catch (const json::JsonError&) {
    }
    return std::nullopt;
}

}  // namespace

// Each accessor answers only for its own kind: an integer never reads as a real or a boolean.
std::optional<bool> DefaultsValue::asBool() const { return kind_ == Kind::boolean ? pick<bool>(value_) : std::nullopt; }
std::optional<std::int64_t> DefaultsValue::asInteger() const {
    return kind_ == Kind::integer ? pick<std::int64_t>(value_) : std::nullopt;
}
std::optional<double> DefaultsValue::asReal() const { return kind_ == Kind::real ? pick<double>(value_) : std::nullopt; }
std::optional<std::string> DefaultsValue::asText() const {
    return kind_ == Kind::text ? pick<std::string>(value_) : std::nullopt;
}
std::optional<Date> DefaultsValue::asDate() const { return kind_ == Kind::date ? pick<double>(value_) : std::nullopt; }
std::optional<std::vector<std::uint8_t>> DefaultsValue::asData() const {
    return kind_ == Kind::data ? pick<std::vector<std::uint8_t>>(value_) : std::nullopt;
}

// Nothing when the key is missing or holds another kind.
std::optional<std::string> KeyValueStore::string(std::string_view key) const {
    const auto v = object(key);
    return v ? v->asText() : std::nullopt;
}
std::optional<bool> KeyValueStore::boolean(std::string_view key) const {
    const auto v = object(key);
    return v ? v->asBool() : std::nullopt;
}
std::optional<std::int64_t> KeyValueStore::integer(std::string_view key) const {
    const auto v = object(key);
    return v ? v->asInteger() : std::nullopt;
}
std::optional<Date> KeyValueStore::date(std::string_view key) const {
    const auto v = object(key);
    return v ? v->asDate() : std::nullopt;
}
std::optional<std::vector<std::uint8_t>> KeyValueStore::data(std::string_view key) const {
    const auto v = object(key);
    return v ? v->asData() : std::nullopt;
}

DefaultsStore::DefaultsStore(std::filesystem::path file) : file_(std::move(file)) {
    auto read = readFile();
    values_ = std::move(read.values);
    if (read.complaint) read.complaint();
}

std::filesystem::path DefaultsStore::configFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path base;
    // XDG_CONFIG_HOME counts only when it is an absolute path; otherwise $HOME/.config is used,
    // and /tmp/.config when HOME is unset or empty.
    if (xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home && *home ? home : "/tmp") / ".config";
    }
    return base / "vornabel";
}

DefaultsStore& DefaultsStore::standard() {
    // Created on first use and never destroyed, so it is still reachable while the program exits.
    static auto* store = new DefaultsStore(configFolder() / "defaults.json");
    return *store;
}

DefaultsStore& DefaultsStore::ubiquitous() {
    static auto* store = new DefaultsStore(configFolder() / "cloud-defaults.json");
    return *store;
}

std::optional<DefaultsValue> DefaultsStore::object(std::string_view key) const {
    std::lock_guard guard(lock_);
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void DefaultsStore::set(const std::string& key, DefaultsValue value) {
    // Reals and dates must be finite; NaN or infinity is refused with a log line, and the stored
    // value is kept.
    if (value.kind() == DefaultsValue::Kind::real || value.kind() == DefaultsValue::Kind::date) {
        const double d = value.asReal() ? *value.asReal() : *value.asDate();
        if (!std::isfinite(d)) {
            defaultsLog.error("Refusing a non-finite number for a defaults key");
            return;
        }
    }
    bool written = false;
    {
        std::lock_guard guard(lock_);
        // The map changes even when the write fails, so memory and file can differ until the next
        // successful write.
        values_.insert_or_assign(key, std::move(value));
        written = writeFile(values_);
    }
    // Logged outside the lock: a log sink may read or write defaults itself.
    if (!written) defaultsLog.error("Could not write the defaults file");
}

void DefaultsStore::remove(std::string_view key) {
    bool written = false;
    {
        std::lock_guard guard(lock_);
        const auto it = values_.find(key);
        // A missing key returns without touching the file.
        if (it == values_.end()) return;
        values_.erase(it);
        written = writeFile(values_);
    }
    if (!written) defaultsLog.error("Could not write the defaults file");
}

bool DefaultsStore::synchronize() { return true; }  // every change is already on disk

void DefaultsStore::addExternalChangeObserver(Observer observer) {
    std::lock_guard guard(lock_);
    observers_.push_back(std::move(observer));
}

bool DefaultsStore::reloadFromDisk() {
    FileRead fresh;
    bool changed = false;
    std::vector<Observer> toCall;
    {
        // Read under the writers' lock: another thread's write that landed between a read and
        // the replace would otherwise be lost here, and with the next write on disk too.
        std::lock_guard guard(lock_);
        fresh = readFile();
        // An unreadable or absent file reads as empty, so it clears the map and counts as a change
        // whenever anything was stored.
        changed = fresh.values != values_;
        if (changed) {
            values_ = std::move(fresh.values);
            // Observers are copied so they can run after the lock is released without racing
            // addExternalChangeObserver.
            toCall = observers_;
        }
    }
    // Logged and told outside the lock: a log sink or an observer may use the defaults itself.
    if (fresh.complaint) fresh.complaint();
    for (auto& observer : toCall) observer();
    return changed;
}

DefaultsStore::FileRead DefaultsStore::readFile() const {
    FileRead read;
    Values& values = read.values;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file_, ec);
    // A missing or unreadable file gives an empty map without a complaint.
    if (ec) return read;
    if (size > kMaxFileSize) {
        // The complaint is a deferred call, so the caller can log it outside the lock.
        read.complaint = [] { defaultsLog.error("The defaults file is too large to read; starting empty"); };
        return read;
    }
    std::ifstream in(file_, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        const auto doc = json::parseDocument(buffer.str());
        // A document that is not an object also gives an empty map, silently.
        if (!doc.is_object()) return read;
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            // Undecodable entries are skipped one by one; the rest still load.
            if (auto v = decode(it.value())) values.insert_or_assign(it.key(), std::move(*v));
        }
    } catch (const json::JsonError& err) {
        read.complaint = [err] { defaultsLog.error("The defaults file could not be read; starting empty", err); };
    }
    return read;
}

bool DefaultsStore::writeFile(const Values& values) const {
    json::Json doc = json::Json::object();
    for (const auto& [key, value] : values) doc[key] = encode(value);
    const std::string text = json::dumpPretty(doc);

    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    // Write beside the file and rename over it, so a reader never sees half a file.
    std::string tmpl = (file_.parent_path() / (file_.filename().string() + ".XXXXXX")).string();
    // A folder that create_directories could not make shows up here as a failed mkstemp.
    const int fd = mkstemp(tmpl.data());
    if (fd < 0) return false;
    // Owner read and write only, set before any content is written.
    fchmod(fd, 0600);
    bool ok = true;
    std::size_t written = 0;
    while (ok && written < text.size()) {
        const auto n = ::write(fd, text.data() + written, text.size() - written);
        // An interrupted write is retried; a short write continues from where it stopped, and a
        // write of zero bytes counts as failure.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else written += static_cast<std::size_t>(n);
    }
    // The data is flushed to disk before the rename makes it the visible file.
    ok = ok && ::fsync(fd) == 0;
    ::close(fd);
    // On a failed write, flush or rename the temporary file is removed, and the old file stays as
    // it was.
    if (!ok || std::rename(tmpl.c_str(), file_.c_str()) != 0) {
        ::unlink(tmpl.c_str());
        return false;
    }
    return true;
}

}  // namespace quorin
