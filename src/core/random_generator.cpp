#include "core/random_generator.h"
