#!/usr/bin/env python3
"""A web server for the update check's end-to-end tests, on 127.0.0.1 and a free port.

    update_server.py <folder> <port file> <request log>

Serves the files of <folder>; /moved/<path> answers with a redirect to /<path>, /loop/<path> with
a redirect to itself; a request for any path below /silent/ is accepted and never answered, one
below /endless/ with a body that never ends. Every request's path is appended to the log.
Writes the port to <port file> once it listens; ends by itself after two minutes.
"""
import http.server
import os
import sys
import threading
import time

folder, port_file, log_file = sys.argv[1:4]
log_lock = threading.Lock()


class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=folder, **kwargs)

    def do_GET(self):
        with log_lock, open(log_file, "a") as log:
            log.write(self.path + "\n")
        if self.path.startswith("/silent/"):
            time.sleep(120)
        elif self.path.startswith("/endless/"):
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.end_headers()
            try:
                while True:
                    self.wfile.write(b"<Program_Version>9</Program_Version>\n" * 1000)
                    time.sleep(0.01)
            except OSError:
                pass
        elif self.path.startswith("/loop/"):
            self.send_response(302)
            self.send_header("Location", self.path)
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif self.path.startswith("/moved/"):
            self.send_response(302)
            self.send_header("Location", self.path[len("/moved"):])
            self.send_header("Content-Length", "0")
            self.end_headers()
        else:
            super().do_GET()

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
with open(port_file + ".part", "w") as out:
    out.write(str(server.server_address[1]))
os.replace(port_file + ".part", port_file)
threading.Timer(120, server.shutdown).start()
server.serve_forever()
