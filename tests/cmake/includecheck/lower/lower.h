/*
 * Declares lower(), which upper() and top() call and whose definition returns 1.
 */
#pragma once
int lower();
