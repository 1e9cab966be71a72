#pragma once
// The local-notification manager: one object that survives scene changes,
// and the place every reminder of the game is asked for. Each request is
// kept as asked (fire time, title, text, id) for the notification service
// that plans them and for the tests that read them.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/date_time.h"

class NotificationMain final {
public:
    struct Request {
        engine::DateTime fireDate;
        std::string title;
        std::string message;
        int id = 0;
        bool operator==(const Request&) const = default;
    };

    // Makes the manager once; later calls do nothing.
    static void Load();
    // A one-shot reminder at fireDate; asking again for an id replaces its earlier request.
    static void CreateNotification(const engine::DateTime& fireDate, std::string_view title,
                                   std::string_view message, int id);

    static inline bool loaded = false;
    static inline std::vector<Request> requests;  // in the order asked, one per id

    static void ResetForTesting() noexcept {
        loaded = false;
        requests.clear();
    }
    NotificationMain() = delete;
};
