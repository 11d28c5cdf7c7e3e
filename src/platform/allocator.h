/** @file The allocator's settings, which allocator.cpp makes as each program starts. */
#pragma once

/*
 * HUSTINGS_SANITIZER_ALLOCATES is 1 when this file is compiled with a sanitizer that keeps its
 * own heap (address, hardware address, thread or memory): its malloc and its operator delete
 * take the place of everyone else's, so a block from mimalloc would reach the sanitizer's free.
 * Such a build allocates through the sanitizer alone; the compiler's own flags decide, so no
 * build setting can forget it.
 */
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_HWADDRESS__) || defined(__SANITIZE_THREAD__)
#define HUSTINGS_SANITIZER_ALLOCATES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(hwaddress_sanitizer) || \
    __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define HUSTINGS_SANITIZER_ALLOCATES 1
#endif
#endif
#ifndef HUSTINGS_SANITIZER_ALLOCATES
#define HUSTINGS_SANITIZER_ALLOCATES 0
#endif

extern "C" {
/** 1 once the settings are made. The link asks for it by name so that every program has them. */
extern int hustings_allocator_settings;
}
