#pragma once

namespace testing_support {

/// Starts the SDK's Android route afresh: its next use reads the host activity again from the
/// Java bridge installed then. The SDK tests link tests/sdk/renewable_route.cpp, whose route
/// instance takes the place of the program's one-for-the-whole-run instance.
void renewSdkRoute();

}  // namespace testing_support
