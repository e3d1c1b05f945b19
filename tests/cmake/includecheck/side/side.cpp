/*
 * Defines side(), which returns what upper() returns, and so 1 by way of lower().
 */
#include "lower/lower.h"
#include "upper/upper.h"
int side() { return upper(); }
