/*
 * Chains the live logs from newest to outermost and copies each note into all of them.
 */
#include "platform/readlog.h"

namespace {
ReadLog* current = nullptr;
}

ReadLog::ReadLog() : outer_(current) { current = this; }
// Right only when logs die newest first.
ReadLog::~ReadLog() { current = outer_; }

void notefileread(const std::string& path)
{
    for (ReadLog* log = current; log; log = log->outer())
        log->read.push_back(path);
}

void notefileasked(const std::string& relative, bool exists)
{
    for (ReadLog* log = current; log; log = log->outer())
        log->asked.emplace_back(relative, exists);
}
