#pragma once

namespace tarnwick::server {

/// Speaks the Model Context Protocol on standard input and output, one message a line, until the
/// input ends or is not UTF-8. Keeps nothing from one request to the next.
void serve();

}  // namespace tarnwick::server
