/** @file The allocator's settings, which allocator.cpp makes as each program starts. */
#pragma once

extern "C" {
/** 1 once the settings are made. The link asks for it by name so that every program has them. */
extern int hustings_allocator_settings;
}
