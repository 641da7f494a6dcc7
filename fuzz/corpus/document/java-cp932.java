// ˆ¥ŽA
public class Hello {
    public static void main(String[] args) {
        System.out.println("‚±‚ñ‚É‚¿‚Í");
    }
}
