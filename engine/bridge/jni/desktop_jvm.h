#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace engine {

/// The process's Java VM on a desktop, started by the first call with `options` (for example
/// "-Djava.class.path=DIR", "-Xcheck:jni"); later calls return the same VM and ignore theirs,
/// because a process can start only one. The starting thread stays attached as the main
/// thread. Null, with an error logged, when the VM cannot start.
JavaVM* desktopJvm(const std::vector<std::string>& options);

}  // namespace engine
