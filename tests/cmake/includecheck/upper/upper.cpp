/*
 * Defines upper(), which forwards to lower() and so also returns 1.
 */
#include "upper/upper.h"
#include "lower/lower.h"
int upper() { return lower(); }
