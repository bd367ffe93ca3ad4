/* A loopback port whose connections never complete: it listens with the smallest backlog, never
 * accepts, and fills its own accept queue, so the kernel drops every further SYN and a client's
 * connect just waits. Prints the port, then sleeps until killed. Loopback only. */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <stdio.h>
#include <sys/socket.h>
#include <unistd.h>

int main(void) {
  int server = socket(AF_INET, SOCK_STREAM, 0);
  struct sockaddr_in address = {0};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (server < 0 || bind(server, (struct sockaddr*)&address, sizeof address) != 0 ||
      listen(server, 0) != 0 || getsockname(server, (struct sockaddr*)&address, &length) != 0) {
    perror("blackhole");
    return 1;
  }
  for (int i = 0; i < 3; i++) {
    int filler = socket(AF_INET, SOCK_STREAM, 0);
    fcntl(filler, F_SETFL, O_NONBLOCK);
    connect(filler, (struct sockaddr*)&address, sizeof address);
  }
  usleep(200 * 1000);
  printf("%d\n", ntohs(address.sin_port));
  fflush(stdout);
  for (;;) pause();
}
