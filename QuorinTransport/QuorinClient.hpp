// The one place the application talks to the maker's service. Every request is
// built by one rule (address, method, time-out, identity headers in a fixed
// order, optional bearer token, optional JSON body), sent through the transport,
// and its answer classified and decoded. Calls block their thread: callers run
// them on a worker and cancel them through the token.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QuorinCore/Service/AccountAssertion.hpp"
#include "QuorinCore/Service/ClientIdentity.hpp"
#include "QuorinCore/Values/JsonSupport.hpp"
#include "QuorinCore/Service/Models.hpp"
#include "QuorinCore/Service/PromotedApp.hpp"
#include "QuorinCore/Service/QuorinConfiguration.hpp"
#include "QuorinCore/Service/QuorinError.hpp"
#include "QuorinCore/Service/ServiceStatus.hpp"
#include "QuorinCore/Net/Url.hpp"
#include "QuorinCore/Net/UrlComponents.hpp"
#include "QuorinTransport/QuorinTransport.hpp"

namespace quorin {

// The answer of endpoints that return nothing: any JSON document.
struct Empty {
    [[nodiscard]] static Empty fromJson(const json::Json&) { return {}; }
};

// The service's go-ahead for one diagnostic archive.
struct DiagnosticTicket {
    std::string id;
    std::string reference;
    std::string uploadToken;  // authorises this one upload; never logged

    [[nodiscard]] static DiagnosticTicket fromJson(const json::Json& object);
    friend bool operator==(const DiagnosticTicket&, const DiagnosticTicket&) = default;
};

// The maker's app list and the entity tag it came with.
struct AppsPage {
    std::vector<PromotedApp> apps;
    std::optional<std::string> etag;
    friend bool operator==(const AppsPage&, const AppsPage&) = default;
};

class QuorinClient {
public:
    using IsOnline = std::function<bool()>;
    // Monotonic seconds; only differences are used (request durations in the log).
    using MonotonicNow = std::function<double()>;
    using Headers = std::vector<std::pair<std::string, std::string>>;
    using Path = std::filesystem::path;

    QuorinClient(QuorinConfiguration configuration, ClientIdentity identity, std::shared_ptr<QuorinTransport> transport,
                 IsOnline isOnline, MonotonicNow monotonicNow = {});

    [[nodiscard]] const QuorinConfiguration& configuration() const { return configuration_; }
    [[nodiscard]] const ClientIdentity& identity() const { return identity_; }
    [[nodiscard]] const std::shared_ptr<QuorinTransport>& transport() const { return transport_; }

    // Header names extra headers may never set (lower case).
    [[nodiscard]] static const std::set<std::string>& reservedHeaderNames();

    static constexpr std::int64_t minimumArchiveBytes = 22;  // an end-of-central-directory record alone
    static constexpr std::int64_t maximumArchiveBytes = 52'428'800;

    // ---- endpoints ----
    [[nodiscard]] ServiceStatus health(const CancellationToken& task = {}) const;
    [[nodiscard]] CheckInResponse checkIn(const DeviceDescription& device, const std::optional<std::string>& token,
                                          const CancellationToken& task = {}) const;
    [[nodiscard]] AccountSummary signIn(const std::string& identityToken, const std::string& nonce,
                                        const std::string& sessionToken, const std::string& deviceID,
                                        const std::string& name, const std::optional<std::string>& authorizationCode,
                                        const CancellationToken& task = {}) const;
    // The authorization address, only once it passed the sign-in checks.
    [[nodiscard]] Url startAppleWebSignIn(const std::string& state, const std::string& nonceHash,
                                          const std::string& verifierHash, const std::string& deviceID,
                                          const CancellationToken& task = {}) const;
    [[nodiscard]] AppleWebSignInResult completeAppleWebSignIn(const std::string& state, const std::string& ticket,
                                                              const std::string& verifier,
                                                              const std::string& sessionToken,
                                                              const CancellationToken& task = {}) const;
    [[nodiscard]] AccountSummary account(const std::string& token, const CancellationToken& task = {}) const;
    [[nodiscard]] AccountAssertion accountAssertion(const std::string& token, const CancellationToken& task = {}) const;
    void endSession(const std::string& token, const CancellationToken& task = {}) const;
    void deleteAccount(const std::string& token, const CancellationToken& task = {}) const;

    // Announces the archive, then uploads it to the ticket's address; the upload
    // is sent once more after a transport failure or a 502, 503 or 504.
    [[nodiscard]] DiagnosticReceipt submitDiagnostics(const Path& archive, const std::string& description,
                                                      const std::string& email, const DeviceDescription& device,
                                                      const std::optional<std::string>& token,
                                                      const std::optional<std::string>& category,
                                                      const CancellationToken& task = {}) const;

    // Nothing when the service says the list held under `etag` is unchanged.
    [[nodiscard]] std::optional<AppsPage> apps(const std::optional<std::string>& etag,
                                               const CancellationToken& task = {}) const;
    void recordTap(const std::string& appID, OurAppDestination destination, const CancellationToken& task = {}) const;

    // ---- the general rule ----
    [[nodiscard]] Url makeURL(std::string_view path, const std::vector<QueryItem>& query = {}) const;
    [[nodiscard]] UrlRequest makeRequest(std::string_view path, const std::vector<QueryItem>& query,
                                         std::string_view method, const std::optional<std::string>& token,
                                         const Headers& headers = {},
                                         std::optional<double> timeout = std::nullopt) const;

    template <class T>
    [[nodiscard]] T send(std::string_view path, const std::vector<QueryItem>& query, std::string_view method,
                         const std::optional<std::string>& token, const Headers& headers = {},
                         std::optional<double> timeout = std::nullopt, const CancellationToken& task = {}) const {
        return perform<T>(makeRequest(path, query, method, token, headers, timeout), std::nullopt, task);
    }
    template <class T>
    [[nodiscard]] T send(std::string_view path, const std::vector<QueryItem>& query, std::string_view method,
                         const std::optional<std::string>& token, const json::OrderedJson& body,
                         const Headers& headers = {}, std::optional<double> timeout = std::nullopt,
                         const CancellationToken& task = {}) const {
        return perform<T>(withBody(makeRequest(path, query, method, token, headers, timeout), body), std::nullopt,
                          task);
    }
    [[nodiscard]] TransportResponse sendRaw(std::string_view path, const std::vector<QueryItem>& query,
                                            std::string_view method, const std::optional<std::string>& token,
                                            const Headers& headers = {}, std::optional<double> timeout = std::nullopt,
                                            const CancellationToken& task = {}) const;
    [[nodiscard]] TransportResponse sendRaw(std::string_view path, const std::vector<QueryItem>& query,
                                            std::string_view method, const std::optional<std::string>& token,
                                            const json::OrderedJson& body, const Headers& headers = {},
                                            std::optional<double> timeout = std::nullopt,
                                            const CancellationToken& task = {}) const;
    void sendWithoutAnswer(std::string_view path, const std::vector<QueryItem>& query, std::string_view method,
                           const std::optional<std::string>& token, const CancellationToken& task = {}) const;

    // ---- sending and answers ----
    // The answer whatever its status; throws QuorinError::transport or CancellationError.
    [[nodiscard]] TransportResponse answer(const UrlRequest& request, const std::optional<Path>& uploading,
                                           const CancellationToken& task = {}) const;
    // Only a 2xx answer, decoded.
    template <class T>
    [[nodiscard]] T perform(const UrlRequest& request, const std::optional<Path>& uploading,
                            const CancellationToken& task = {}) const {
        const TransportResponse response = answer(request, uploading, task);
        requireSuccess(response, request);
        return decode<T>(response, request);
    }
    template <class T>
    [[nodiscard]] T decode(const TransportResponse& response, const UrlRequest& request) const {
        try {
            return T::fromJson(json::parseDocument(response.body));
        } catch (const json::JsonError&) {
        } catch (const nlohmann::json::exception&) {
        }
        unreadable(response, request);
    }

    // The body as the encoder writes it; throws JsonEncodeError for a value JSON cannot hold.
    [[nodiscard]] static UrlRequest withBody(UrlRequest request, const json::OrderedJson& body);
    // Method and percent-encoded path; the query never.
    [[nodiscard]] static std::string logName(const UrlRequest& request);

private:
    UrlRequest build(const Url& url, std::string_view path, std::string_view method,
                     const std::optional<std::string>& token) const;
    void requireSuccess(const TransportResponse& response, const UrlRequest& request) const;
    [[noreturn]] void unreadable(const TransportResponse& response, const UrlRequest& request) const;

    QuorinConfiguration configuration_;
    ClientIdentity identity_;
    std::shared_ptr<QuorinTransport> transport_;
    IsOnline isOnline_;
    MonotonicNow monotonicNow_;
};

}  // namespace quorin
