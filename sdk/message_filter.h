#pragma once

namespace engine {
class App;
}

namespace velorasdk {

/// Narrows `app`'s host message path to the SDK contract: a message reaches only one of the
/// eleven listener operations, on the listener of the object whose name was registered with
/// the host. Anything else is logged as an error and dropped.
void installMessageFilter(engine::App& app);

}  // namespace velorasdk
