/*
 * Declares upper(), whose definition returns whatever lower() returns.
 */
#pragma once
int upper();
