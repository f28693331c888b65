#pragma once

// Core-profile entry points straight from GLVND's libOpenGL: every function up to 4.5 is
// exported there, so no loader is needed on Linux.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
