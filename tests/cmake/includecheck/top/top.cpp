/*
 * Defines top() as upper() plus lower(), which comes to 1 + 1 = 2.
 */
#include "lower/lower.h"
#include "upper/upper.h"
int top() { return upper() + lower(); }
