/*
 * Defines lower(), which takes no arguments and always returns 1.
 */
#include "lower/lower.h"
int lower() { return 1; }
